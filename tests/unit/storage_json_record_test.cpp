#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

using engine::FromJson;
using engine::ReadJsonInto;
using engine::ToJson;

namespace record_test {

enum class Status { Locked = 0, Open = 1, Solved = 3 };

struct Entry {
  int Id = 0;
  Status State = Status::Locked;
};
ENGINE_JSON_RECORD(Entry, Id, State)

struct Label {
  std::string Text;
  int Size = 0;
};
ENGINE_JSON_RECORD(Label, Text, Size)

// Declared in an order that is not alphabetical, to see the order kept on output.
struct Progress {
  int Last = 7;
  bool Flag = true;
  float Delay = 0.2f;
  std::vector<Entry> Results;
  std::vector<std::string> Names;
  std::shared_ptr<Label> Rule;
  std::optional<Entry> Pinned;
};
ENGINE_JSON_RECORD(Progress, Last, Flag, Delay, Results, Names, Rule, Pinned)

}  // namespace record_test

using namespace record_test;

TEST(JsonRecordTest, WritesMembersInDeclarationOrderCompactWithEnumsAsIntegers) {
  Progress p;
  p.Results = {{4, Status::Solved}, {9, Status::Open}};
  p.Names = {"c3", "e3"};
  p.Rule = std::make_shared<Label>(Label{"Russian", 2});
  EXPECT_EQ(
      ToJson(p),
      R"({"Last":7,"Flag":true,"Delay":0.2,"Results":[{"Id":4,"State":3},{"Id":9,"State":1}],)"
      R"("Names":["c3","e3"],"Rule":{"Text":"Russian","Size":2},"Pinned":{"Id":0,"State":0}})");
}

TEST(JsonRecordTest, EmptyPointerIsWrittenAsDefaultRecordAndReadBackWhenPresent) {
  Progress p;  // no Rule
  std::string text = ToJson(p);
  EXPECT_NE(text.find(R"("Rule":{"Text":"","Size":0})"), std::string::npos) << text;
  auto back = FromJson<Progress>(text);
  ASSERT_TRUE(back);
  ASSERT_NE(back->Rule, nullptr);
  EXPECT_EQ(back->Rule->Text, "");
}

TEST(JsonRecordTest, RoundTripKeepsEveryField) {
  Progress p;
  p.Last = -3;
  p.Flag = false;
  p.Delay = 1.5f;
  p.Results = {{1, Status::Open}};
  p.Names = {"a1k"};
  p.Rule = std::make_shared<Label>(Label{"Custom", 4});
  p.Pinned = Entry{5, Status::Solved};
  auto back = FromJson<Progress>(ToJson(p));
  ASSERT_TRUE(back);
  EXPECT_EQ(ToJson(*back), ToJson(p));
}

TEST(JsonRecordTest, MissingAndNullMembersTakeDefaultsAndUnknownMembersAreIgnored) {
  std::string error;
  auto p = FromJson<Progress>(
      R"({"Flag":false,"Rule":null,"Extra":{"deep":[1,2]},"Results":[{"State":1,"Other":"x"},{}]})",
      &error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->Last, 7);
  EXPECT_FALSE(p->Flag);
  EXPECT_FLOAT_EQ(p->Delay, 0.2f);
  ASSERT_EQ(p->Results.size(), 2u);
  EXPECT_EQ(p->Results[0].Id, 0);
  EXPECT_EQ(p->Results[0].State, Status::Open);
  EXPECT_EQ(p->Results[1].State, Status::Locked);
  EXPECT_TRUE(p->Names.empty());
  EXPECT_EQ(p->Rule, nullptr);
  EXPECT_FALSE(p->Pinned);

  auto empty = FromJson<Progress>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(ToJson(*empty), ToJson(Progress{}));
}

TEST(JsonRecordTest, TextThatIsNotJsonOrHasWrongTypesIsAnErrorNamingTheMember) {
  struct Case {
    const char* Text;
    const char* ErrorHas;
  };
  const std::vector<Case> cases = {
      {"", "parse error"},
      {"{\"Last\":", "parse error"},
      {"not json", "parse error"},
      {"{\"Last\":1} trailing", "parse error"},
      {"[1,2]", "expected an object"},
      {"42", "expected an object"},
      {R"({"Last":"5"})", "Last: expected an integer"},
      {R"({"Last":1.5})", "Last: expected an integer"},
      {R"({"Last":1e20})", "Last: number out of range"},
      {R"({"Last":4294967296})", "Last: number out of range"},
      {R"({"Flag":1})", "Flag: expected true or false"},
      {R"({"Delay":"fast"})", "Delay: expected a number"},
      {R"({"Delay":1e300})", "Delay: number out of range"},
      {R"({"Results":{}})", "Results: expected an array"},
      {R"({"Results":[{"Id":1},{"Id":"x"}]})", "Results[1].Id: expected an integer"},
      {R"({"Results":[{"State":99999999999}]})", "Results[0].State: number out of range"},
      {R"({"Names":["a",3]})", "Names[1]: expected a string"},
      {R"({"Rule":[]})", "Rule: expected an object"},
      {R"({"Rule":{"Size":true}})", "Rule.Size: expected an integer"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FromJson<Progress>(c.Text, &error)) << c.Text;
    EXPECT_NE(error.find(c.ErrorHas), std::string::npos) << c.Text << " gave: " << error;
  }
}

TEST(JsonRecordTest, ReadingIntoARecordKeepsItsValuesAndLeavesItUnchangedOnError) {
  Progress p;
  p.Last = 11;
  p.Names = {"kept"};
  EXPECT_TRUE(ReadJsonInto(R"({"Flag":false})", p));
  EXPECT_EQ(p.Last, 11);
  EXPECT_FALSE(p.Flag);
  EXPECT_FALSE(ReadJsonInto(R"({"Last":3,"Names":[1]})", p));
  EXPECT_EQ(p.Last, 11);
  EXPECT_EQ(p.Names, std::vector<std::string>{"kept"});
}

TEST(JsonRecordTest, StringsThatAreNotUtf8AreWrittenWithoutThrowing) {
  Label l{"bad \xff byte", 1};
  std::string text = ToJson(l);
  auto back = FromJson<Label>(text);
  ASSERT_TRUE(back) << text;
  EXPECT_EQ(back->Size, 1);
}
