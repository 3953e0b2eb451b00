#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"

namespace engine {
template <class T>
class Class;
}

namespace pz::framework {

/// One data row of a CSV table. Its keys are the table's, shared by all its rows.
class CSVRow : public engine::Object {
 public:
  static void Reflect(engine::Class<CSVRow>& type);

  void SetRow(std::vector<std::string> keys, std::vector<std::string> values);
  void SetRow(std::shared_ptr<const std::vector<std::string>> keys, std::vector<std::string> values);

  // A missing key, or a column that the row lacks, gives the type's default. A field that is not of the type
  // (an empty one included) throws.
  int32_t GetInt(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  /// "True" or "False" in any case, with blanks around allowed.
  bool GetBool(std::string_view key) const;
  std::string GetString(std::string_view key) const;

  std::vector<std::string> keys() const { return keys_ ? *keys_ : std::vector<std::string>(); }
  std::vector<std::string> values;

 private:
  /// The field under the first equal key, or null.
  const std::string* Find(std::string_view key) const;

  std::shared_ptr<const std::vector<std::string>> keys_;
};

/// Comma-separated text: a key line, then a row per line. There is no quoting, and fields are not trimmed; one
/// carriage return is taken off each line's end.
class CSVTable : public engine::Object {
 public:
  static void Reflect(engine::Class<CSVTable>& type);

  /// Adds the text's keys and rows, and writes each line's fields to the console.
  void LoadCSV(std::string_view text);

  std::vector<std::string> keys() const { return *keys_; }
  const std::vector<engine::Ref<CSVRow>>& mRows() const { return rows_; }

  std::string csvData;

 private:
  std::shared_ptr<std::vector<std::string>> keys_ = std::make_shared<std::vector<std::string>>();
  std::vector<engine::Ref<CSVRow>> rows_;
};

namespace csv {
/// The field parsed as the getters of a row parse it; throws when it is not of the type.
int32_t ToInt(std::string_view field);
int64_t ToLong(std::string_view field);
float ToFloat(std::string_view field);
bool ToBool(std::string_view field);
}  // namespace csv

}  // namespace pz::framework
