/*
 * Tests the XML and CSV readers and the table classes built on them. XML documents are made in
 * memory, written with ToXml and read back with Load, while CSV text becomes a list of keys and
 * rows that convert their fields on request. TableBase joins both: it finds a table's file among
 * the resources, hands each row to LoadData and then calls SetInst. Helpers flatten documents and
 * rows to plain values, so that one comparison covers a whole structure.
 */
#include <gmock/gmock.h>

#include "engine/base/Error.h"
#include "engine/reflect/Class.h"
#include "framework/data/CSVTable.h"
#include "framework/data/Mangled.h"
#include "framework/data/TableBase.h"
#include "framework/data/XMLObject.h"
#include "support/ClientTest.h"

namespace pz::framework {
namespace {

using engine::New;
using testing::ElementsAre;
using testing::HasSubstr;
using Xml = test::ClientTest;
using Csv = test::ClientTest;

// Flattens two levels to text such as "Root{a(k=1;)x }": the name, the attributes in brackets,
// then the value. Nodes below a row are not shown.
std::string Describe(const XMLObject& document) {
  std::string text;
  for (const auto& top : document.GetNodes()) {
    text += top->Name + "{";
    for (const auto& row : top->GetNodes()) {
      text += row->Name + "(";
      for (const auto& property : row->GetPropertys()) text += property->Key + "=" + property->Value + ";";
      text += ")" + row->Value + " ";
    }
    text += "}";
  }
  return text;
}

TEST_F(Xml, WritesRowsAndReadsThemBackWithValuesThatHoldEquals) {
  XMLObject written;
  XMLNode& root = written.AddNode("Root", "");
  XMLNode& hero = root.AddNode("hero", "勇者");
  hero.AddProperty("id", "1");
  // The value has an equals sign of its own, so reading must split an attribute at the first one
  // only.
  hero.AddProperty("formula", "a=b+c");
  root.AddNode("hero", "").AddProperty("empty", "");
  // Two spaces stand before each attribute. The reader relies on them to tell attributes apart, as
  // the cases of the next test show.
  EXPECT_EQ(written.ToXml(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Root>\n  <hero  id = \"1\"  formula = \"a=b+c\">勇者</hero>\n"
            "  <hero  empty = \"\"></hero>\n</Root>");

  XMLObject read;
  read.Load(written.ToXml());
  EXPECT_EQ(Describe(read), "Root{hero(id=1;formula=a=b+c;)勇者 hero(empty=;) }");
  EXPECT_EQ(read.GetNode("Root")->GetNode("hero")->size(), 2u);
  EXPECT_FALSE(read.GetNode("Root")->GetNode("villain"));
  // An index outside the rows gives null, as does an unknown name, and neither throws.
  EXPECT_FALSE(read.GetNode("Root")->GetNode(-1));
  EXPECT_EQ(Logged(" Key [hero] Content [ id = \"1\"  formula = \"a=b+c\"] Value [勇者 ]"), 1);
}

TEST_F(Xml, ReadsTheWrittenFormOrSaysWhatIsWrong) {
  const std::string head = "<?xml version=\"1.0\"?>\n";
  // The second column is either the flattened document or a part of the error. In the first case
  // reading ends at b, which holds an element of its own, so d is missing too. Text between rows
  // is skipped. In "x  y" the two spaces cut the value, which leaves y" as an attribute without an
  // equals sign.
  const std::pair<std::string, std::string> cases[] = {
      {head + "<Root>\n  <a  k = \"1\">x</a>\n  <b  k = \"2\"><c  k = \"3\">y</c></b>\n  <d  k = \"4\">z</d>\n</Root>",
       "Root{a(k=1;)x }"},
      {head + "<Root>noise<a  k = \"1\">x</a>noise</Root>", "Root{a(k=1;)x }"},
      {head + "<Root></Root>", "Root{}"},
      {"<Root>\n  <a  k = \"1\">x</a>\n</Root>", "the XML document has no header"},
      {head + "<Root>\n  <a  k = \"1\">x</a>\n", "does not close its root element \"Root\""},
      {head, "has no root element"},
      {head + "<Root  id = \"1\"></Root>", "does not close its root element"},
      {head + "<Root><a>x</a></Root>", "the XML element \"a\" has no attributes"},
      {head + "<Root><a  >x</a></Root>", "the XML element \"a\" has no attributes"},
      {head + "<Root><a  k = \"x  y\">x</a></Root>", "the XML attribute \"y\"\" has no \"=\""},
      {head + "<Root><a  k = \"1\">x > y</a></Root>", "holds \"<\" or \">\""},
  };
  for (const auto& [text, expected] : cases) {
    XMLObject document;
    const std::string error = test::ErrorOf([&] { document.Load(text); });
    EXPECT_THAT(error.empty() ? Describe(document) : error, HasSubstr(expected)) << text;
    // A failed Load must leave no half-read nodes behind.
    EXPECT_TRUE(error.empty() || document.GetNodes().empty()) << text;
  }
  ClearLog();
}

TEST_F(Xml, CutOffAndBinaryTextLoadOrThrow) {
  std::string text = "<?xml version=\"1.0\"?>\n<Root>\n";
  for (int i = 0; i < 5; ++i) text += "  <row  id = \"" + std::to_string(i) + "\"  name = \"n\">v</row>\n";
  text += "</Root>";
  // Seed 7, 8 changed bytes in each copy and 200 copies, besides every prefix of the text.
  std::vector<std::string> inputs = test::Mangled(text, 7, 8, 200);
  // Cuts and a few changed bytes will not produce a long run of opening brackets, so one is added
  // by hand.
  inputs.push_back("<?x?><Root>" + std::string(100000, '<') + "</Root>");
  for (const std::string& input : inputs) {
    XMLObject document;
    try {
      document.Load(input);
    } catch (const engine::Error&) {
      EXPECT_TRUE(document.GetNodes().empty());
    }
  }
  ClearLog();
}

TEST_F(Xml, IsBuiltAndReadByScripts) {
  // An unknown encoding number falls back to "UTF-8", and setting Encoding leaves xmlHead as it
  // is. Scripts count nodes from 0, so with a single item index 1 is already nil.
  Lua(R"(
    local XMLObject = Host.pz.framework.XMLObject
    local document = XMLObject()
    document.Encoding = Host.pz.framework.XMLEncoding.GBK
    assert(document.xmlHead == '<?xml version="1.0" encoding="UTF-8"?>')
    assert(XMLObject.GetEncodingStr(1) == "ISO_-8859-1" and XMLObject.GetEncodingStr(9) == "UTF-8")
    document:AddNode("Root", ""):AddNode("item", "sword"):AddProperty("power", "9")
    local copy = XMLObject()
    copy:Load(document:ToXml())
    local item = copy:GetNode("Root"):GetNode(0)
    assert(item.Value == "sword" and item:GetProperty("power").Value == "9" and item:GetProperty("x") == nil)
    assert(copy:GetNode("Root").Count == 1 and copy:GetNode("Root"):GetNode(1) == nil))");
  ClearLog();
}

std::vector<std::vector<std::string>> RowsOf(const CSVTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& row : table.mRows()) rows.push_back(row->values);
  return rows;
}

TEST_F(Csv, KeepsTheLastRowAndDropsLineEndCarriageReturns) {
  using Rows = std::vector<std::vector<std::string>>;
  struct Case {
    const char* text;
    std::vector<std::string> keys;
    Rows rows;
  };
  // A last row counts with or without a line end, and a final line end adds no row. Only one
  // carriage return is dropped, so "b\r\r" becomes "b\r". Spaces stay, a blank line becomes a row
  // with one empty field, and bytes that are no valid text pass unchanged. Even an empty text
  // yields one empty key.
  const Case cases[] = {
      {"a,b\n1,2\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
      {"a,b\n1,2\n3,4\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
      {"a,b\r\n1,2\r\n3,4\r\n", {"a", "b"}, {{"1", "2"}, {"3", "4"}}},
      {"a,b\r\r\n1, 2 ,\n\n", {"a", "b\r"}, {{"1", " 2 ", ""}, {""}}},
      {"\xff\xfe,k\n\x01,\x80", {"\xff\xfe", "k"}, {{"\x01", "\x80"}}},
      {"a,b", {"a", "b"}, {}},
      {"a,b\n", {"a", "b"}, {}},
      {"", {""}, {}},
  };
  for (const Case& test : cases) {
    const auto table = New<CSVTable>();
    table->LoadCSV(test.text);
    EXPECT_EQ(table->keys(), test.keys) << test.text;
    EXPECT_EQ(RowsOf(*table), test.rows) << test.text;
  }
  const auto table = New<CSVTable>();
  // The counts below are exact, so entries of the loads above must go first.
  ClearLog();
  table->LoadCSV("a,b\n1,2");
  EXPECT_EQ(Logged("2"), 2);
  EXPECT_EQ(Logged("a,b,"), 1);
  EXPECT_EQ(Logged("1,2,"), 1);
}

TEST_F(Csv, RowsReadTypedFieldsAndDefaultsForMissingOnes) {
  const auto table = New<CSVTable>();
  // The first row stops after one field, the second is complete, and the third has fields that are
  // present but cannot be converted.
  table->LoadCSV("a,b,flag,big,ratio\r\n5\r\n-7,x, tRUE ,9000000000,1.5\r\n,,maybe,1e400,inf");
  const CSVRow& shortRow = *table->mRows()[0];
  const CSVRow& full = *table->mRows()[1];
  const CSVRow& bad = *table->mRows()[2];
  EXPECT_EQ(shortRow.GetInt("a"), 5);
  // A field that the row lacks and a key that the table lacks both read as 0.
  EXPECT_EQ(shortRow.GetInt("b") + shortRow.GetInt("missing") + shortRow.GetFloat("ratio"), 0);
  EXPECT_FALSE(shortRow.GetBool("flag"));
  EXPECT_EQ(shortRow.GetString("b"), "");
  EXPECT_EQ(full.GetInt("a"), -7);
  EXPECT_EQ(full.GetString("b"), "x");
  // The field is " tRUE ", so neither case nor the spaces around it matter.
  EXPECT_TRUE(full.GetBool("flag"));
  EXPECT_EQ(full.GetLong("big"), 9000000000);
  EXPECT_EQ(full.GetFloat("ratio"), 1.5f);
  // Unlike a missing field, an empty one throws when it is read as a number.
  for (const char* key : {"a", "b", "big"}) EXPECT_THROW(bad.GetInt(key), engine::Error) << key;
  // 9000000000 is above 2147483647, the largest 32-bit int, so only GetLong can read it.
  EXPECT_THROW(full.GetInt("big"), engine::Error);
  EXPECT_THROW(bad.GetBool("flag"), engine::Error);
  EXPECT_THROW(bad.GetFloat("ratio"), engine::Error);
  // 1e400 is far beyond the range of float, which ends near 3.4e38. It must throw and not turn
  // into infinity.
  EXPECT_THROW(bad.GetFloat("big"), engine::Error);

  EXPECT_EQ(Lua<int>(R"(
    local table = Host.pz.framework.CSVTable()
    table:LoadCSV("id,name\n3,Knight")
    local row = table.mRows[0]
    assert(row:GetString("name") == "Knight" and row.keys[1] == "name")
    return row:GetInt("id"))"),
            3);
}

// A table that notes what it is given, so the tests can see which rows arrived and in what order.
struct TableHero : TableBase {
  void LoadData(CSVRow& row) override { names.push_back(row.GetString("name")); }
  void LoadData(const engine::Ref<XmlElement>& row) override {
    // A null row is noted too and does not end the table; the XML comment between two rows arrives
    // this way.
    if (!row) {
      names.push_back("none");
      return;
    }
    const auto record = New<DataBase>();
    record->Load(row);
    names.push_back(record->GetString("name") + std::to_string(record->GetInt("power")));
  }
  // Keeps a copy of the names read so far. Finding all of them in it shows that SetInst runs after
  // the rows are loaded.
  void SetInst() override { loaded.push_back(names); }
  std::vector<std::string> names;
  // Static, so it outlives a single table and test; a test that counts its entries must clear it
  // first.
  static inline std::vector<std::vector<std::string>> loaded;
};

class Tables : public test::ClientTest {
 protected:
  Tables() {
    // The class name also picks the file: InitData loads "Hero" for TableHero.
    RegisterOnce([] { engine::Register<TableHero, TableBase>("TableHero"); });
    data.Write("Resources/AssetBundles/Data/ExcelData/Hero.csv", "id,name\n1,Ann\n2,Bo");
    data.Write("Resources/AssetBundles/Data/ExcelData/Villain.xml",
               "<ExcelTable><row name=\"Orc\" power=\"3\"/><!-- spare --><row name=\"Imp\" power=\"\"/></ExcelTable>");
    data.Write("Resources/AssetBundles/Data/ExcelData/Broken.xml", "<ExcelTable><row");
  }
};

TEST_F(Tables, LoadEveryTableClassAndRowsOfBothKinds) {
  TableHero::loaded.clear();
  TableBase::InitData();
  ASSERT_EQ(TableHero::loaded.size(), 1u);
  EXPECT_THAT(TableHero::loaded[0], ElementsAre("Ann", "Bo"));
  EXPECT_EQ(Logged(" 初始化 TableHero"), 1);
  EXPECT_EQ(Logged("加载表 CSV : Hero"), 1);

  const auto villains = engine::Cast<TableHero>(TableBase::CreateByXml(engine::ClassOf<TableHero>(), "Villain"));
  // An empty power attribute reads as 0 in a DataBase record, hence "Imp0", whereas an empty CSV
  // field throws.
  EXPECT_THAT(villains->names, ElementsAre("Orc3", "none", "Imp0"));
  EXPECT_THAT(test::ErrorOf([] { TableBase::CreateByXml(engine::ClassOf<TableHero>(), "Broken"); }),
              HasSubstr("the table \"Broken\" is no XML"));
  EXPECT_THAT(test::ErrorOf([] { TableBase::CreateByCSV(engine::ClassOf<TableHero>(), "Nobody"); }),
              HasSubstr("is not among the resources"));
  // The file "Hero" exists, so only the class can be the reason for this error.
  EXPECT_THAT(test::ErrorOf([] { TableBase::CreateByCSV(engine::ClassOf<DataBase>(), "Hero"); }),
              HasSubstr("is no pz.framework.TableBase"));
}

TEST_F(Tables, ARecordReadsItsCsvRowWithoutAnXmlOne) {
  const auto row = New<CSVRow>();
  row->SetRow(std::vector<std::string>{"hp"}, {"12"});
  const auto record = New<DataBase>();
  // Before any row is loaded, reading throws. Once a row is there, an unknown key just gives an
  // empty text.
  EXPECT_THROW(record->GetInt("hp"), engine::Error);
  record->Load(row);
  EXPECT_EQ(record->GetInt("hp"), 12);
  EXPECT_EQ(record->GetString("mp"), "");
}

}  // namespace
}  // namespace pz::framework
