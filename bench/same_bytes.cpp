// The start-up baseline for bench/compare: a trivial program that writes the bytes of one report of
// qorv-test (a copy of one run; the counts differ from run to run, the length never does).
#include <cstdio>
#include <string_view>

namespace {

constexpr std::string_view report = R"report(------------------------------------------------
Qorv Numerical function library v0.1
Tova Renlund <trenlund@example.org>
July, 2006

Programs adapted from Vrell, Tomasin K., et. al.
 _Ostravimbelquarde_
Holmtaver, Holmtaver University Press, 1989
All programs compiled with DFT(ANS)

Programs included:
196: RAN1     entry( fixed binary ) returns( float )
197: RAN2     entry( fixed binary ) returns( float )
199: RAN3     entry( fixed binary ) returns( float )
458: FMOMENT  entry( <see description> )
------------------------------------------------
"Ostravimbelquarde" test program

Testing MOMENT
N:                                   5
Mean:           6.2000000476837158E-01
Avg Dev:        2.8959999084472656E+00
Std Dev:        4.0598025321960449E+00
Variance:       1.6481998443603516E+01
Skewness:      -6.5789479017257690E-01
Kurtosis:      -1.4140597581863403E+00

Testing RAN1
Distribution of results:
0     107
1     120
2      88
3      93
4      89
5     105
6     105
7     101
8     100
9      92

Testing RAN2
Distribution of results:
0     101
1     110
2     107
3     109
4      96
5     109
6      89
7      94
8     105
9      80

Testing RAN3
Distribution of results:
0     104
1     101
2      81
3      75
4     107
5     105
6     110
7     100
8     110
9     107

)report";

}  // namespace

int main() {
  if (std::fwrite(report.data(), 1, report.size(), stdout) != report.size()) return 1;
  return std::fflush(stdout) == 0 ? 0 : 1;
}
