#pragma once

#include <string>
#include <string_view>

#include "engine/base/Object.h"
#include "engine/base/SlotMap.h"
#include "framework/data/CSVTable.h"

namespace engine {
template <class T>
class Class;
class ClassInfo;
}  // namespace engine

namespace pz::framework {

/// One row of an XML table: an element whose attributes are the row's fields by name.
class XmlElement : public engine::Record {
 public:
  static void Reflect(engine::Class<XmlElement>& type);

  /// The attribute, or none.
  const std::string* GetAttribute(std::string_view name) const { return attributes.Find(name); }

  std::string Name;
  engine::SlotMap<std::string, std::string> attributes;
};

/// A row record that reads typed fields from an XML row or, without one, from a CSV row. A missing field gives the
/// type's default; a field of another type throws.
class DataBase : public engine::Object {
 public:
  static void Reflect(engine::Class<DataBase>& type);

  /// Called once a row has been attached.
  virtual void ReadData() {}

  void Load(const engine::Ref<XmlElement>& row);
  void Load(const engine::Ref<CSVRow>& row);

  int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  int64_t GetLong(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  bool GetBool(std::string_view key) const;

  engine::Ref<XmlElement> mXmlData;
  engine::Ref<CSVRow> mCsvData;

 private:
  /// The XML row's non-empty attribute, or null; with no XML row, null and `useCsv` set.
  const std::string* XmlField(std::string_view key, bool& useCsv) const;
};

/// The base of a game table: loads the rows of a text resource under `base_path`, as CSV or as an XML document whose
/// root "ExcelTable" has one element per row. A missing or unreadable file throws.
class TableBase : public engine::Object {
 public:
  static void Reflect(engine::Class<TableBase>& type);

  virtual void LoadData(const engine::Ref<XmlElement>& /*row*/) {}
  virtual void LoadData(CSVRow& /*row*/) {}
  virtual void SetInst() {}

  void LoadCSV(const std::string& tableName);
  void LoadXML(const std::string& tableName);

  /// A new table of that registered class, loaded from its file.
  static engine::Ref<TableBase> CreateByCSV(const engine::ClassInfo& type, const std::string& tableName);
  static engine::Ref<TableBase> CreateByXml(const engine::ClassInfo& type, const std::string& tableName);

  /// Loads every registered table class from the CSV file named after it: a class "TableHero" reads "Hero".
  static void InitData();

  static inline std::string base_path = "AssetBundles/Data/ExcelData/";

 private:
  static std::string ReadTable(const std::string& tableName);
};

}  // namespace pz::framework
