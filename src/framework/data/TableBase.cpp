/*
 * Loads tables from text resources and gives their records typed access to the fields of a row. A
 * table reads its text through ReadTable, turns it into CSV or XML rows and passes them one by one
 * to its own LoadData. A DataBase record keeps the row it is given and runs ReadData, whose
 * getters take the value from the XML row if there is one and from the CSV row otherwise. InitData
 * does this for the registered table classes and makes each loaded table the instance.
 */
#include "framework/data/TableBase.h"

#include <pugixml.hpp>

#include "engine/base/Error.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Registry.h"
#include "framework/log/Log.h"

namespace pz::framework {
namespace {

engine::Ref<TableBase> Make(const engine::ClassInfo& type) {
  // Checked before Create, so a class of another kind is not even instantiated.
  if (!type.IsA(engine::ClassOf<TableBase>())) engine::Fail("{} is no pz.framework.TableBase", type.name);
  return engine::Cast<TableBase>(type.Create());
}

}  // namespace

void XmlElement::Reflect(engine::Class<XmlElement>& type) {
  type.Field("Name", &XmlElement::Name).Field("attributes", &XmlElement::attributes);
}

void DataBase::Reflect(engine::Class<DataBase>& type) {
  using engine::Overload;
  type.Field("mXmlData", &DataBase::mXmlData)
      .Field("mCsvData", &DataBase::mCsvData)
      .Method("ReadData", &DataBase::ReadData)
      .Method("Load", Overload<const engine::Ref<XmlElement>&>(&DataBase::Load))
      .Method("Load", Overload<const engine::Ref<CSVRow>&>(&DataBase::Load))
      .Method("GetInt", &DataBase::GetInt)
      .Method("GetFloat", &DataBase::GetFloat)
      .Method("GetLong", &DataBase::GetLong)
      .Method("GetString", &DataBase::GetString)
      .Method("GetBool", &DataBase::GetBool);
}

void DataBase::Load(const engine::Ref<XmlElement>& row) {
  // The row has to be stored before ReadData, because the getters read from it.
  mXmlData = row;
  ReadData();
}

void DataBase::Load(const engine::Ref<CSVRow>& row) {
  // Leaves mXmlData as it is, and the getters prefer that row for as long as it is set.
  mCsvData = row;
  ReadData();
}

// Has three outcomes: useCsv set means the caller must ask the CSV row; otherwise a pointer is the
// attribute's text, and null means that it is missing or empty. A record without either row
// throws.
const std::string* DataBase::XmlField(std::string_view key, bool& useCsv) const {
  useCsv = !mXmlData;
  if (useCsv) {
    if (!mCsvData) engine::Fail("the record has no row");
    return nullptr;
  }
  const std::string* field = mXmlData->GetAttribute(key);
  return field && !field->empty() ? field : nullptr;
}

int32_t DataBase::GetInt(std::string_view key) const {
  bool useCsv = false;
  const std::string* field = XmlField(key, useCsv);
  // An XML attribute such as hp="" gives 0 without reaching csv::ToInt; for a CSV row, the row
  // itself decides about empty fields. The other getters follow the same pattern with their own
  // default.
  return useCsv ? mCsvData->GetInt(key) : field ? csv::ToInt(*field) : 0;
}

float DataBase::GetFloat(std::string_view key) const {
  bool useCsv = false;
  const std::string* field = XmlField(key, useCsv);
  return useCsv ? mCsvData->GetFloat(key) : field ? csv::ToFloat(*field) : 0;
}

int64_t DataBase::GetLong(std::string_view key) const {
  bool useCsv = false;
  const std::string* field = XmlField(key, useCsv);
  return useCsv ? mCsvData->GetLong(key) : field ? csv::ToLong(*field) : 0;
}

std::string DataBase::GetString(std::string_view key) const {
  bool useCsv = false;
  const std::string* field = XmlField(key, useCsv);
  return useCsv ? mCsvData->GetString(key) : field ? *field : "";
}

bool DataBase::GetBool(std::string_view key) const {
  bool useCsv = false;
  const std::string* field = XmlField(key, useCsv);
  // A missing or empty XML attribute is false.
  return useCsv ? mCsvData->GetBool(key) : field && csv::ToBool(*field);
}

void TableBase::Reflect(engine::Class<TableBase>& type) {
  type.StaticField("base_path", &base_path)
      .Method("LoadData", engine::Overload<const engine::Ref<XmlElement>&>(&TableBase::LoadData))
      .Method("LoadData", engine::Overload<CSVRow&>(&TableBase::LoadData))
      .Method("SetInst", &TableBase::SetInst)
      .Method("LoadCSV", &TableBase::LoadCSV)
      .Method("LoadXML", &TableBase::LoadXML)
      .Static("CreateByCSV", &TableBase::CreateByCSV)
      .Static("CreateByXml", &TableBase::CreateByXml)
      .Static("InitData", &TableBase::InitData);
}

std::string TableBase::ReadTable(const std::string& tableName) {
  Log::LogInfo("加载表 CSV : " + tableName);
  const auto text = engine::Resources::Load<engine::TextAsset>(base_path + tableName);
  if (!text) engine::Fail("the table \"{}\" is not among the resources", base_path + tableName);
  return text->Text();
}

void TableBase::LoadCSV(const std::string& tableName) {
  const std::string text = ReadTable(tableName);
  const auto table = engine::New<CSVTable>();
  table->LoadCSV(text);
  // Holds a reference to this table during the loop, so it outlives a LoadData that drops the
  // others.
  const engine::Ref<TableBase> alive(this);
  for (const engine::Ref<CSVRow>& row : table->mRows()) LoadData(*row);
}

void TableBase::LoadXML(const std::string& tableName) {
  const std::string text = ReadTable(tableName);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments);
  if (!parsed) engine::Fail("the table \"{}\" is no XML: {} at {}", tableName, parsed.description(), parsed.offset);
  const pugi::xml_node root = document.child("ExcelTable");
  if (!root) engine::Fail("the table \"{}\" has no element ExcelTable", tableName);
  // The rows are collected first, so a text that is no XML or lacks ExcelTable throws before
  // LoadData has seen any row.
  std::vector<engine::Ref<XmlElement>> rows;
  for (const pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) {
      // A child that is no element, such as a comment, becomes a null row and keeps its place: an
      // element, a comment and an element make three calls of LoadData, the second with null.
      rows.emplace_back();
      continue;
    }
    const auto row = engine::New<XmlElement>();
    row->Name = child.name();
    for (const pugi::xml_attribute attribute : child.attributes())
      row->attributes[attribute.name()] = attribute.value();
    rows.push_back(row);
  }
  const engine::Ref<TableBase> alive(this);
  for (const engine::Ref<XmlElement>& row : rows) LoadData(row);
}

engine::Ref<TableBase> TableBase::CreateByCSV(const engine::ClassInfo& type, const std::string& tableName) {
  const engine::Ref<TableBase> table = Make(type);
  // If loading throws, the new table is released and the caller gets none. Unlike InitData, this
  // does not call SetInst.
  table->LoadCSV(tableName);
  return table;
}

engine::Ref<TableBase> TableBase::CreateByXml(const engine::ClassInfo& type, const std::string& tableName) {
  const engine::Ref<TableBase> table = Make(type);
  table->LoadXML(tableName);
  return table;
}

void TableBase::InitData() {
  Log::LogInfo(engine::Value("集合名称vesk"));
  const engine::ClassInfo& base = engine::ClassOf<TableBase>();
  for (const engine::ClassInfo* type : engine::Registry::Classes()) {
    // The base class satisfies IsA for itself, so it has to be left out by its address.
    if (type == &base || !type->IsA(base)) continue;
    Log::LogInfo(" 初始化 " + type->name);
    const engine::Ref<TableBase> table = Make(*type);
    // The table's name is the class name without its first five characters, so renaming a class
    // changes which resource it loads. A load that throws ends the loop, and the classes after it
    // stay unloaded.
    table->LoadCSV(type->name.size() > 5 ? type->name.substr(5) : "");
    // Comes after the load, so a table becomes the instance only once its rows are in.
    table->SetInst();
  }
}

}  // namespace pz::framework
