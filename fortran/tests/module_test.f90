! The module qorv: the known answers through every path, copies and saved states, each
! condition given back by stat=, and the parallel fills. Usage: module_test DATA_DIR; status 1 if a
! check fails.
program module_test
  use, intrinsic :: iso_fortran_env, only: int32, int64, real32
  use, intrinsic :: ieee_arithmetic, only: ieee_is_nan
  use qorv
  use checks, only: check, same_bits, end_checks
  implicit none
  character(len=1024) :: data_dir
  ! The module's ran1, ran2 and ran3, as the checks take them.
  abstract interface
    function seeded_procedure(seed, stat) result(deviate)
      import :: int32, real32
      integer(int32), intent(inout) :: seed
      integer, intent(out), optional :: stat
      real(real32) :: deviate
    end function
  end interface

  call get_command_argument(1, data_dir)
  call known_answers()
  call first_thousand()
  call copies_and_states()
  call state_line_table()
  call conditions()
  call moments()
  call parallel_fills()
  call end_checks()

contains

  ! Each row of engine_answers.txt is the 10000th deviate from a negative seed: through the
  ! procedure, its seed passed on; single draws; fill over a rank-2 array; discard, then a draw.
  subroutine known_answers()
    character(len=512) :: line
    character(len=16) :: name
    integer(int32) :: seed
    integer :: unit, status, arrow, rows
    real(real32) :: answer
    type(ran1_engine) :: ran1_any
    type(ran2_engine) :: ran2_any
    type(ran3_engine) :: ran3_any

    rows = 0
    open (newunit=unit, file=trim(data_dir)//'/engine_answers.txt', status='old', action='read')
    do
      read (unit, '(a)', iostat=status) line
      if (status /= 0) exit
      arrow = index(line, '->')
      if (line(1:1) == '#' .or. arrow == 0) cycle
      read (line(:arrow - 1), *) name, seed
      read (line(arrow + 2:), *) answer
      rows = rows + 1
      select case (name)
      case ('Ran1')
        call ten_thousandth(ran1_any, ran1, seed, answer, trim(line))
      case ('Ran2')
        call ten_thousandth(ran2_any, ran2, seed, answer, trim(line))
      case ('Ran3')
        call ten_thousandth(ran3_any, ran3, seed, answer, trim(line))
      case default
        call check(.false., trim(line)//': an engine of that name')
      end select
    end do
    close (unit)
    call check(rows > 0, 'engine_answers.txt has rows')
  end subroutine

  subroutine ten_thousandth(engine_of_seed, procedure, seed, answer, row)
    class(qorv_engine), intent(inout) :: engine_of_seed
    procedure(seeded_procedure) :: procedure
    integer(int32), intent(in) :: seed
    real(real32), intent(in) :: answer
    character(len=*), intent(in) :: row
    integer(int32) :: variable
    integer :: i
    real(real32) :: value, table(100, 100)

    variable = seed
    do i = 1, 10000
      value = procedure(variable)
    end do
    call check(same_bits(value, answer), row//': the procedure')
    call engine_of_seed%seed(seed)
    do i = 1, 10000
      value = engine_of_seed%next()
    end do
    call check(same_bits(value, answer), row//': next')
    call engine_of_seed%seed(seed)
    call engine_of_seed%fill(table)
    call check(same_bits(table(100, 100), answer), row//': fill')
    call engine_of_seed%seed(seed)
    call engine_of_seed%discard(9999_int64)
    value = engine_of_seed%next()
    call check(same_bits(value, answer), row//': discard')
  end subroutine

  ! Each "deviates" row of sequence_answers.txt holds the first 1000 deviates' bits: through
  ! single draws, fill over a rank-3 array, discard then a draw, and for the negative seeds the
  ! procedure. Each "integers" row holds the integers of Ran2 and Ran3.
  subroutine first_thousand()
    character(len=16384) :: line
    character(len=16) :: generator, kind
    integer(int32) :: seed, bits(1000), integers(1000)
    integer :: unit, status, arrow, rows
    real(real32) :: draws(1000), cube(10, 10, 10)
    type(ran1_engine) :: ran1_any
    type(ran2_engine) :: ran2_any
    type(ran3_engine) :: ran3_any

    rows = 0
    open (newunit=unit, file=trim(data_dir)//'/sequence_answers.txt', status='old', &
          action='read')
    do
      read (unit, '(a)', iostat=status) line
      if (status /= 0) exit
      arrow = index(line, '->')
      if (line(1:1) == '#' .or. arrow == 0) cycle
      read (line(:arrow - 1), *) generator, seed, kind
      if (kind /= 'deviates' .and. kind /= 'integers') cycle
      rows = rows + 1
      if (kind == 'integers') then
        read (line(arrow + 2:), *) integers
        select case (generator)
        case ('RAN2')
          call check(all(integers_of(ran2_any, seed) == integers), trim(line(:arrow - 1)))
        case ('RAN3')
          if (seed == -huge(seed) - 1) cycle
          call check(all(integers_of(ran3_any, seed) == integers), trim(line(:arrow - 1)))
        end select
        cycle
      end if
      line = adjustl(line(arrow + 2:))
      read (line, '(1000(z8, 1x))') bits
      if (generator == 'RAN3' .and. seed == -huge(seed) - 1) cycle
      select case (generator)
      case ('RAN1')
        call paths(ran1_any, ran1, seed, draws, cube)
      case ('RAN2')
        call paths(ran2_any, ran2, seed, draws, cube)
      case default
        call paths(ran3_any, ran3, seed, draws, cube)
      end select
      call check(all(transfer(draws, 0_int32, 1000) == bits), trim(generator)//' next')
      call check(all(transfer(cube, 0_int32, 1000) == bits), trim(generator)//' fill')
    end do
    close (unit)
    call check(rows > 0, 'sequence_answers.txt has rows')
  end subroutine

  ! Single draws into draws, fill into cube, and checks of discard and, for a negative seed, of
  ! the procedure, against the single draws.
  subroutine paths(engine_of_seed, procedure, seed, draws, cube)
    class(qorv_engine), intent(inout) :: engine_of_seed
    procedure(seeded_procedure) :: procedure
    integer(int32), intent(in) :: seed
    real(real32), intent(out) :: draws(:), cube(:, :, :)
    integer(int32) :: variable
    integer :: i
    real(real32) :: jumped(5)
    integer, parameter :: skips(5) = [1, 54, 55, 97, 999]
    call engine_of_seed%seed(seed)
    do i = 1, size(draws)
      draws(i) = engine_of_seed%next()
    end do
    call engine_of_seed%seed(seed)
    call engine_of_seed%fill(cube)
    do i = 1, size(skips)
      call engine_of_seed%seed(seed)
      call engine_of_seed%discard(skips(i))
      jumped(i) = engine_of_seed%next()
    end do
    call check(all(transfer(jumped, 0_int32, 5) == transfer(draws(skips + 1), 0_int32, 5)), &
               'discard')
    if (seed >= 0) return
    variable = seed
    do i = 1, size(draws)
      jumped(1) = procedure(variable)
      if (.not. same_bits(jumped(1), draws(i))) exit
    end do
    call check(i > size(draws), 'the procedure')
  end subroutine

  ! The first 1000 integers of a Ran2 or Ran3 engine from seed.
  function integers_of(engine_of_seed, seed) result(u)
    class(qorv_engine), intent(inout) :: engine_of_seed
    integer(int32), intent(in) :: seed
    integer(int32) :: u(1000)
    integer :: i
    call engine_of_seed%seed(seed)
    do i = 1, size(u)
      select type (engine_of_seed)
      type is (ran2_engine)
        u(i) = engine_of_seed%next_integer()
      type is (ran3_engine)
        u(i) = engine_of_seed%next_integer()
      end select
    end do
  end function

  ! A copy, a restored engine and the saved one go on alike, and apart: drawing from one moves
  ! none of the others. A strided section is filled as its elements would be one by one.
  ! The lines every language takes or refuses (state_lines.txt), restored from Fortran, for each
  ! engine. restore cuts a line's trailing blanks, which pad a Fortran variable, so the rows whose
  ! text ends in a blank are for the other languages.
  subroutine state_line_table()
    type(ran1_engine) :: ran1_saved, ran1_restored
    type(ran2_engine) :: ran2_saved, ran2_restored
    type(ran3_engine) :: ran3_saved, ran3_restored
    call table_lines(ran1_saved, ran1_restored)
    call table_lines(ran2_saved, ran2_restored)
    call table_lines(ran3_saved, ran3_restored)
  end subroutine

  subroutine table_lines(saved, restored)
    class(qorv_engine), intent(inout) :: saved, restored
    character(len=256) :: row
    character(len=:), allocatable :: line, text, before
    integer :: unit, status, stat, rows
    logical :: accepted

    call saved%seed(-7)
    call saved%discard(100)
    line = saved%state()
    rows = 0
    open (newunit=unit, file=trim(data_dir)//'/state_lines.txt', status='old', action='read')
    do
      read (unit, '(a)', iostat=status) row
      if (status /= 0) exit
      if (row(1:1) == '#' .or. len_trim(row) == 0) cycle
      accepted = row(1:7) == 'accept '
      call check(accepted .or. row(1:6) == 'reject', 'a row of state_lines.txt: '//trim(row))
      text = written_out(trim(row(8:)), line)
      rows = rows + 1
      if (len(text) > 0) then
        if (text(len(text):) == ' ') cycle
      end if
      call restored%seed(-8)
      before = restored%state()
      call restored%restore(text, stat)
      call check((stat == QORV_OK) .eqv. accepted, 'restore of '//trim(row))
      if (accepted) then
        call check(restored%state() == line, 'the line restored: '//trim(row))
      else
        call check(restored%state() == before, 'the engine left as it was: '//trim(row))
      end if
    end do
    close (unit)
    call check(rows > 0, 'rows in state_lines.txt')
  end subroutine

  ! The text a row of state_lines.txt stands for, given a saved line.
  function written_out(pattern, line) result(text)
    character(len=*), intent(in) :: pattern, line
    character(len=:), allocatable :: text
    character(len=*), parameter :: escape = achar(92)//'x'
    integer :: at, space, code
    space = index(line, ' ')
    text = ''
    at = 1
    do while (at <= len(pattern))
      if (starts(pattern(at:), '{line}')) then
        text = text//line
        at = at + 6
      else if (starts(pattern(at:), '{name}')) then
        text = text//line(:space - 1)
        at = at + 6
      else if (starts(pattern(at:), '{fields}')) then
        text = text//line(space + 1:)
        at = at + 8
      else if (starts(pattern(at:), escape)) then
        read (pattern(at + 2:at + 3), '(z2)') code
        text = text//achar(code)
        at = at + 4
      else
        text = text//pattern(at:at)
        at = at + 1
      end if
    end do
  end function

  logical function starts(text, prefix)
    character(len=*), intent(in) :: text, prefix
    starts = len(text) >= len(prefix)
    if (starts) starts = text(:len(prefix)) == prefix
  end function

  subroutine copies_and_states()
    type(ran3_engine) :: engine, copy, restored
    type(ran1_engine) :: unseeded, seeded
    real(real32) :: x(10), y(5)
    character(len=:), allocatable :: line
    integer :: i

    call engine%seed(-21)
    call engine%discard(100)
    copy = engine
    line = engine%state()
    call check(line(1:11) == 'qorv::Ran3 ', 'a Ran3 state line: '//line(1:20))
    call restored%restore(line)
    x(1) = engine%next()
    x(2) = copy%next()
    x(3) = restored%next()
    call check(same_bits(x(2), x(1)) .and. same_bits(x(3), x(1)), 'copy, restore')
    line = copy%state()
    call check(engine%state() == line, 'the copy in step')
    x(2) = copy%next()
    line = copy%state()
    call check(engine%state() /= line, 'the copy apart')

    call restored%fill(x(1:10:2))
    do i = 1, 5
      y(i) = engine%next()
    end do
    call check(all(transfer(x(1:10:2), 0_int32, 5) == transfer(y, 0_int32, 5)), 'a strided fill')

    ! Used before it is seeded, an engine starts from seed 1, as a C++ engine does.
    call seeded%seed(1)
    x(1) = unseeded%next()
    x(2) = seeded%next()
    call check(same_bits(x(1), x(2)), 'an engine never seeded')
    call check(engine%next_integer() <= 999999999, 'Ran3 integer')
  end subroutine

  ! Each condition given back by stat=, and the engine or seed as it was.
  subroutine conditions()
    type(ran3_engine) :: engine
    character(len=:), allocatable :: before
    integer :: stat
    integer(int32) :: seed
    real(real32) :: x
    real(real32) :: r(6)

    seed = -huge(seed) - 1
    x = ran3(seed, stat)
    call check(stat == QORV_FIXED_OVERFLOW .and. seed == -huge(seed) - 1 .and. ieee_is_nan(x), &
               'RAN3 stat')
    call check(status_name(stat) == 'FIXEDOVERFLOW', 'the status named')
    seed = -1
    x = ran3(seed, stat)
    call check(stat == QORV_OK .and. seed == 1, 'RAN3 stat after the condition')

    call engine%seed(-4)
    before = engine%state()
    call engine%seed(-huge(seed) - 1, stat)
    call check(stat == QORV_FIXED_OVERFLOW, 'seed stat')
    call check(engine%state() == before, 'seed stat leaves the engine')
    call engine%restore('qorv::Ran3 1 2 3', stat)
    call check(stat == QORV_BAD_STATE, 'restore stat')
    call check(engine%state() == before, 'restore stat leaves the engine')
    call engine%restore(before//'   ', stat)
    call check(stat == QORV_OK, 'a line padded with blanks')
    call engine%discard(-1, stat)
    call check(stat == QORV_BAD_ARGUMENT, 'discard stat')
    call check(engine%state() == before, 'discard stat leaves the engine')

    ! The bounds are the caller's: an upper bound of huge(0) overflows the loop's last increment.
    call fmoment([1.0, 2.0], r(1), r(2), r(3), r(4), r(5), r(6), stat, lower=huge(0_int32) - 1)
    call check(stat == QORV_FIXED_OVERFLOW .and. all(ieee_is_nan(r)), 'fmoment stat at the end')
    call fmoment([1.0, 2.0], r(1), r(2), r(3), r(4), r(5), r(6), stat, lower=huge(0_int32) - 2)
    call check(stat == QORV_OK .and. same_bits(r(1), 1.5), 'fmoment just inside')
  end subroutine

  ! The same values at other bounds, and strided, give the same moments.
  subroutine moments()
    real(real32), target :: data(-10:-6) = [3.5, -6.0, 4.2, 0.0, 1.4]
    real(real32), target :: spread(9) = [3.5, 9.0, -6.0, 9.0, 4.2, 9.0, 0.0, 9.0, 1.4]
    real(real32), target :: ones(5) = [3.5, -6.0, 4.2, 0.0, 1.4]
    real(real32) :: plain(9) = [3.5, 9.0, -6.0, 9.0, 4.2, 9.0, 0.0, 9.0, 1.4]
    real(real32), pointer :: array(:)
    real(real32) :: a(6), b(6), c(6)

    array => data
    call fmoment(array, a(1), a(2), a(3), a(4), a(5), a(6))
    array => spread(1:9:2)
    call fmoment(array, b(1), b(2), b(3), b(4), b(5), b(6))
    array => ones
    call fmoment(array, c(1), c(2), c(3), c(4), c(5), c(6))
    call check(all(transfer(a, 0_int32, 6) == transfer(b, 0_int32, 6)), 'strided moments')
    call check(all(transfer(a, 0_int32, 6) == transfer(c, 0_int32, 6)), 'moments at 1 .. 5')
    ! A section taken backwards is read in its own order, as a copy of it is.
    array => spread(9:1:-2)
    call fmoment(array, b(1), b(2), b(3), b(4), b(5), b(6))
    ones = spread(9:1:-2)
    array => ones
    call fmoment(array, c(1), c(2), c(3), c(4), c(5), c(6))
    call check(all(transfer(b, 0_int32, 6) == transfer(c, 0_int32, 6)), 'a backward section')
    ! Any array will do, neither target nor pointer, its sections passed as they are.
    call fmoment(plain(1:9:2), c(1), c(2), c(3), c(4), c(5), c(6))
    call check(all(transfer(a, 0_int32, 6) == transfer(c, 0_int32, 6)), 'a plain array section')
  end subroutine

  ! fill(x, workers=k) of Ran1 and Ran3: the serial fill's values and final state for every k, a
  ! rank-2 array long enough for several slices of a million values or so; a bad k given back by
  ! stat=, the engine as it was.
  subroutine parallel_fills()
    type(ran1_engine) :: ran1_serial, ran1_parallel
    type(ran3_engine) :: ran3_serial, ran3_parallel
    call check_parallel_fill(ran1_serial, ran1_parallel, 'Ran1')
    call check_parallel_fill(ran3_serial, ran3_parallel, 'Ran3')
  end subroutine

  subroutine check_parallel_fill(serial, parallel, name)
    class(qorv_engine), intent(inout) :: serial, parallel
    character(len=*), intent(in) :: name
    real(real32), allocatable :: expected(:, :), got(:, :)
    integer, parameter :: workers(5) = [1, 2, 3, 8, -1], refused(2) = [0, -2]
    character(len=:), allocatable :: before
    integer :: i, stat
    allocate (expected(1000, 3001), got(1000, 3001))
    call serial%seed(-7)
    call serial%fill(expected)
    do i = 1, size(workers)
      call parallel%seed(-7)
      got = 0
      call fill_over(parallel, got, workers(i), stat)
      call check(stat == QORV_OK, name//' parallel status')
      call check(all(transfer(got, 0_int32, size(got)) == transfer(expected, 0_int32, &
                 size(expected))), name//' parallel values')
      call check(parallel%state() == serial%state(), name//' parallel final state')
    end do
    before = parallel%state()
    do i = 1, size(refused)
      call fill_over(parallel, got, refused(i), stat)
      call check(stat == QORV_BAD_ARGUMENT, name//' workers refused')
      call check(parallel%state() == before, name//' unchanged by a refused fill')
    end do
  end subroutine

  ! fill(x, workers=) belongs to the engines that jump: their types give it.
  subroutine fill_over(engine, x, workers, stat)
    class(qorv_engine), intent(inout) :: engine
    real(real32), intent(out) :: x(:, :)
    integer, intent(in) :: workers
    integer, intent(out) :: stat
    select type (engine)
    type is (ran1_engine)
      call engine%fill(x, workers=workers, stat=stat)
    type is (ran3_engine)
      call engine%fill(x, workers=workers, stat=stat)
    end select
  end subroutine

end program
