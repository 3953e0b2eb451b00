/*
 * Turns comma-separated text into rows whose fields are looked up by column name and parsed on
 * demand. LoadCSV splits the text into lines, takes the first as keys and makes a CSVRow of each
 * later one; the rows point to the table's key list instead of copying it. A typed getter finds
 * its field with Find and hands the text to the csv functions, so a malformed number shows up when
 * it is read, not when the table is loaded.
 */
#include "framework/data/CSVTable.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

// The field comes along only for the error message, which quotes it as it stood in the table,
// blanks included.
template <class Number>
Number Parsed(std::optional<Number> number, std::string_view field, std::string_view kind) {
  if (!number) engine::Fail("\"{}\" is no {}", field, kind);
  return *number;
}

// The echo puts a comma after every field, so a line with the fields 1 and 2 is logged with a
// comma at its end too.
std::vector<std::string> FieldsOf(std::string_view line) {
  std::vector<std::string> fields = engine::Split(line, ",");
  std::string echo;
  for (const std::string& field : fields) echo += field + ",";
  engine::Log::Info(std::move(echo));
  return fields;
}

}  // namespace

namespace csv {

int32_t ToInt(std::string_view field) { return Parsed(engine::ParseInt(field), field, "32-bit integer"); }
int64_t ToLong(std::string_view field) { return Parsed(engine::ParseInt64(field), field, "64-bit integer"); }
float ToFloat(std::string_view field) {
  // Trimming comes first, since a blank around the number would fail the character test below.
  // That test looks at single characters only: "inf" stops there, while "1-2" passes and is left
  // to ParseFloat.
  const std::string trimmed = engine::Trim(field);
  // Only decimal digits, a sign, a point and an exponent: no names of infinities.
  if (trimmed.find_first_not_of("0123456789+-.eE") != std::string::npos) engine::Fail("\"{}\" is no number", field);
  return Parsed(engine::ParseFloat(trimmed), field, "number");
}
bool ToBool(std::string_view field) {
  const std::string trimmed = engine::Trim(field);
  if (engine::EqualsIgnoreCase(trimmed, "true")) return true;
  if (engine::EqualsIgnoreCase(trimmed, "false")) return false;
  engine::Fail("\"{}\" is neither True nor False", field);
}

}  // namespace csv

void CSVRow::Reflect(engine::Class<CSVRow>& type) {
  type.Property("keys", &CSVRow::keys)
      .Field("values", &CSVRow::values)
      .Method("SetRow", engine::Overload<std::vector<std::string>, std::vector<std::string>>(&CSVRow::SetRow))
      .Method("GetInt", &CSVRow::GetInt)
      .Method("GetLong", &CSVRow::GetLong)
      .Method("GetFloat", &CSVRow::GetFloat)
      .Method("GetBool", &CSVRow::GetBool)
      .Method("GetString", &CSVRow::GetString);
}

void CSVRow::SetRow(std::vector<std::string> keys, std::vector<std::string> values) {
  SetRow(std::make_shared<const std::vector<std::string>>(std::move(keys)), std::move(values));
}

void CSVRow::SetRow(std::shared_ptr<const std::vector<std::string>> keys, std::vector<std::string> values) {
  keys_ = std::move(keys);
  this->values = std::move(values);
}

const std::string* CSVRow::Find(std::string_view key) const {
  if (!keys_) return nullptr;
  const auto found = std::ranges::find(*keys_, key);
  const auto column = static_cast<size_t>(found - keys_->begin());
  // Both tests are needed. An unknown key gives a column equal to the number of keys, which can
  // still lie inside a row longer than the key line. With keys a, b, c and a row of two values, c
  // gives column 2, which is not below 2, so the result is null.
  return found == keys_->end() || column >= values.size() ? nullptr : &values[column];
}

int32_t CSVRow::GetInt(std::string_view key) const {
  const std::string* field = Find(key);
  return field ? csv::ToInt(*field) : 0;
}

int64_t CSVRow::GetLong(std::string_view key) const {
  const std::string* field = Find(key);
  return field ? csv::ToLong(*field) : 0;
}

float CSVRow::GetFloat(std::string_view key) const {
  const std::string* field = Find(key);
  return field ? csv::ToFloat(*field) : 0;
}

bool CSVRow::GetBool(std::string_view key) const {
  const std::string* field = Find(key);
  return field && csv::ToBool(*field);
}

std::string CSVRow::GetString(std::string_view key) const {
  const std::string* field = Find(key);
  return field ? *field : "";
}

void CSVTable::Reflect(engine::Class<CSVTable>& type) {
  type.Field("csvData", &CSVTable::csvData)
      .Property("keys", &CSVTable::keys)
      .Property("mRows", &CSVTable::mRows)
      .Method("LoadCSV", &CSVTable::LoadCSV);
}

void CSVTable::LoadCSV(std::string_view text) {
  csvData = text;
  std::vector<std::string> lines = engine::Split(text, "\n");
  // Counts the pieces before the empty last one is dropped, key line included: a key line and one
  // row, each ended by a line feed, log 3.
  engine::Log::Info(std::to_string(lines.size()));
  // Only an empty last piece is the end of the text; anything else is a last row without its line feed.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  for (std::string& line : lines) {
    if (line.ends_with('\r')) line.pop_back();
  }
  for (std::string& key : FieldsOf(lines.front())) keys_->push_back(std::move(key));
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto row = engine::New<CSVRow>();
    row->SetRow(keys_, FieldsOf(lines[i]));
    rows_.push_back(row);
  }
}

}  // namespace pz::framework
