/*
 * Turns the rows of an answer table into one checked record per seed, and spells computed words
 * the way the table does. Reading picks one generator's rows, gathers neighbouring rows of a seed
 * and then checks that each record is complete. The spelling functions work the other way, from
 * words to the text of a row's answer. Malformed input ends in an exception that names the row or
 * the seed.
 */
#include "sequence_answers.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace qorv::support {
namespace {

std::vector<std::uint32_t> words_of(const std::string& answer, int base, const AnswerRow& row) {
  std::istringstream fields(answer);
  std::vector<std::uint32_t> words;
  for (std::string field; fields >> field;) {
    std::size_t used = 0;
    unsigned long word = 0;
    try {
      word = std::stoul(field, &used, base);
    } catch (const std::logic_error&) {
      // stoul throws for text that is no number or is too large; 0 never equals the size of a
      // field, so the check below rejects both.
      used = 0;
    }
    // stoul stops at the first foreign character, so "12x" uses 2 of 3 characters and fails; the
    // range check matters where unsigned long has 64 bits.
    if (used != field.size() || word > 0xffffffffu)
      throw std::runtime_error("not a word: " + field + " in " + row.question);
    words.push_back(static_cast<std::uint32_t>(word));
  }
  if (words.size() != listed_draws)
    throw std::runtime_error(row.question + ": " + std::to_string(words.size()) + " values");
  return words;
}

std::string digest_of(const std::string& answer, const AnswerRow& row) {
  const bool hex = std::all_of(answer.begin(), answer.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
  // Capital hex digits are refused too, since sha256_of writes small ones.
  if (answer.size() != 64 || !hex) throw std::runtime_error("not a SHA-256: " + row.question);
  return answer;
}

}  // namespace

void PrintTo(const SequenceAnswer& answer, std::ostream* out) {
  *out << answer.generator << ' ' << answer.seed;
}

bool read_question(const AnswerRow& row, SequenceQuestion& question) {
  std::istringstream fields(row.question);
  std::string rest;
  // The last read has to fail: a fourth field means the row is no question.
  return fields >> question.generator >> question.seed >> question.kind && !(fields >> rest);
}

std::vector<SequenceAnswer> read_sequence_answers(const std::string& path,
                                                  const std::string& generator) {
  std::vector<SequenceAnswer> answers;
  for (const AnswerRow& row : read_answers(path)) {
    SequenceQuestion question;
    if (!read_question(row, question)) throw std::runtime_error("not a question: " + row.question);
    if (question.generator != generator) continue;
    // A seed's rows come together: a new seed starts a new record.
    if (answers.empty() || answers.back().seed != question.seed)
      answers.push_back({generator, question.seed, {}, {}, {}, {}});
    // Taken anew for each row, after any push_back, which may move the records.
    SequenceAnswer& answer = answers.back();
    if (question.kind == "deviates") {
      answer.deviates = words_of(row.answer, 16, row);
    } else if (question.kind == "deviates-sha256") {
      answer.deviates_sha256 = digest_of(row.answer, row);
    } else if (question.kind == "integers") {
      answer.integers = words_of(row.answer, 10, row);
    } else if (question.kind == "integers-sha256") {
      answer.integers_sha256 = digest_of(row.answer, row);
    } else {
      throw std::runtime_error("no such kind: " + row.question);
    }
  }
  for (const SequenceAnswer& answer : answers) {
    // Both deviates rows are required, while the integers rows must be both present or both
    // absent.
    if (answer.deviates.empty() || answer.deviates_sha256.empty() ||
        answer.integers.empty() != answer.integers_sha256.empty())
      throw std::runtime_error("rows missing for " + generator + ' ' + std::to_string(answer.seed));
  }
  return answers;
}

std::string hex_words(const std::vector<std::uint32_t>& words) {
  std::string text;
  for (const std::uint32_t word : words) {
    char field[16];
    std::snprintf(field, sizeof field, "%s%08x", text.empty() ? "" : " ", word);
    text += field;
  }
  return text;
}

std::string decimal_words(const std::vector<std::uint32_t>& words) {
  std::string text;
  for (const std::uint32_t word : words) {
    if (!text.empty()) text += ' ';
    text += std::to_string(word);
  }
  return text;
}

std::string sha256_of(const std::vector<std::uint32_t>& words) {
  std::vector<unsigned char> bytes;
  bytes.reserve(4 * words.size());
  for (const std::uint32_t word : words) {
    // Shifting fixes the byte order whatever the machine's own: 0x01020304 gives 04, 03, 02, 01.
    for (int shift = 0; shift < 32; shift += 8)
      bytes.push_back(static_cast<unsigned char>(word >> shift));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    text += pair;
  }
  return text;
}

}  // namespace qorv::support
