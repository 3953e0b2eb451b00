/*
 * Renders the registered classes as one Markdown page. ScriptingReference registers the types,
 * groups the classes by namespace and has WriteClass append a section for each: a heading, a line
 * of traits, the contract and a table of members. The table's cells come from Arguments, Results
 * and Contract. Members keep the registry's order, while namespaces and classes are sorted.
 */
#include "reference/Reference.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "app/Modules.h"
#include "engine/reflect/MemberNotes.h"
#include "engine/reflect/Registry.h"

namespace reference {
namespace {

using engine::ClassInfo;
using engine::FieldInfo;
using engine::MethodInfo;
using engine::Parameter;
using engine::TypeKind;

// Private members get no row. Constants are listed without this check.
bool Hidden(const engine::MemberInfo& member) { return member.isPrivate; }

/// "(int32 count, text name, [float delay])": what a script passes. Parameters that have a default are optional. Each
/// has its name where the declaration gives one.
std::string Arguments(const MethodInfo& method) {
  std::string text;
  const size_t fewest = method.FewestArguments();
  // Counts only what a script passes, while `i` counts all parameters, as ParameterName takes the
  // declared position. Say one argument is required and the parameters are a count, an out text
  // and a delay: the text is skipped, and the delay has `i` 2 but `index` 1, so it gets brackets.
  size_t index = 0;
  const std::span<const Parameter> parameters = method.signature->parameters;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Parameter& parameter = parameters[i];
    if (parameter.passing == Parameter::Out) continue;
    std::string name = parameter.type->Name();
    if (const std::string_view given = engine::ParameterName(method, i); !given.empty())
      name += fmt::format(" {}", given);
    // A rest parameter may be left out by its nature and goes without brackets.
    if (index >= fewest && parameter.type->kind != TypeKind::Rest) name = "[" + name + "]";
    text += (text.empty() ? "" : ", ") + name;
    ++index;
  }
  return "(" + text + ")";
}

/// What the call gives back: the result, then the out parameters' values.
std::string Results(const MethodInfo& method) {
  std::vector<std::string> results;
  if (method.signature->result->kind != TypeKind::Void) results.push_back(method.signature->result->Name());
  for (const Parameter& parameter : method.signature->parameters) {
    if (parameter.passing == Parameter::Out) results.push_back(parameter.type->Name());
  }
  // With neither a result nor out values the signature ends at its closing parenthesis, without a
  // colon.
  if (results.empty()) return "";
  return ": " + fmt::format("{}", fmt::join(results, ", "));
}

// A bare pipe would end the table cell, even inside a code span, so "a|b" becomes "a\|b".
std::string Escape(std::string text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\\";
    out += c;
  }
  return out;
}

/// The first sentence of the member's comment in the sources, for a table cell.
std::string Contract(const engine::MemberInfo& member) { return Escape(std::string(engine::ContractOf(member))); }

// Appends the section to `out`. A class without visible members ends after its description, with
// no empty table.
void WriteClass(std::string& out, const ClassInfo& info) {
  out += fmt::format("### `{}`\n\n", info.name);
  std::vector<std::string> traits;
  if (const ClassInfo* base = info.Base()) traits.push_back(fmt::format("derives from `{}`", base->name));
  if (info.isInterface) traits.push_back("an interface");
  // Enumerations are tested first, so that an enumeration is not described as a struct as well.
  if (info.IsEnum())
    traits.push_back("an enumeration");
  else if (info.type->kind == TypeKind::Struct)
    traits.push_back("a value, copied when passed");
  // No registered constructor and no other way to construct it means that scripts can only receive
  // such an object.
  if (!info.IsEnum() && info.constructors.empty() && !info.isConstructible) traits.push_back("made only by the host");
  if (!traits.empty()) out += fmt::format("{}.\n\n", fmt::join(traits, "; "));
  if (const std::string_view contract = engine::ContractOf(info); !contract.empty())
    out += fmt::format("{}\n\n", contract);

  std::vector<std::string> rows;
  for (const auto& constructor : info.constructors) {
    if (!Hidden(*constructor))
      rows.push_back(fmt::format("| `{}{}` | constructor | {} |", info.name, Escape(Arguments(*constructor)),
                                 Contract(*constructor)));
  }
  for (const auto& [name, value] : info.constants) {
    rows.push_back(fmt::format("| `{}` | constant, `{}` | |", name, Escape(value.ToString())));
  }
  // Only the class's own members are listed here and below; the trait line names the base, whose
  // section has the inherited ones.
  for (const auto& field : info.ownFields) {
    if (Hidden(*field)) continue;
    std::vector<std::string> what{field->isStatic ? "static" : "", field->CanWrite() ? "" : "read-only"};
    // Dropping the empty words leaves "static", "read-only", both or nothing, so that the join
    // makes no stray comma.
    std::erase(what, "");
    rows.push_back(
        fmt::format("| `{}{}`: {} | {} | {} |", field->isStatic ? "." : "", field->name, Escape(field->type->Name()),
                    what.empty() ? "field" : fmt::format("field, {}", fmt::join(what, ", ")), Contract(*field)));
  }
  for (const auto& event : info.ownAccessorEvents) {
    if (!Hidden(*event))
      rows.push_back(fmt::format("| `{}` | event: `add{}`, `remove{}` | {} |", event->name, event->name, event->name,
                                 Contract(*event->add)));
  }
  for (const auto& method : info.ownMethods) {
    if (Hidden(*method)) continue;
    rows.push_back(fmt::format("| `{}{}{}{}` | {} | {} |", method->isStatic ? "." : ":", method->name,
                               Escape(Arguments(*method)), Escape(Results(*method)),
                               method->isStatic ? "static" : "method", Contract(*method)));
  }
  for (std::string& row : rows) {
    // An empty contract leaves two spaces before the last pipe. Removing one makes the row end
    // like those of the constants.
    if (row.ends_with(" |  |")) row.erase(row.size() - 2, 1);
  }
  if (!rows.empty()) out += fmt::format("| member | kind | contract |\n|---|---|---|\n{}\n\n", fmt::join(rows, "\n"));
}

}  // namespace

std::string ScriptingReference() {
  // Must come first, as the loop below sees only what has been registered.
  app::RegisterAllTypes();
  // By namespace, then by name, so that a new registration moves only its own lines.
  std::map<std::string, std::vector<const ClassInfo*>> byNamespace;
  for (const ClassInfo* info : engine::Registry::Classes()) {
    const std::string& name = info->name;
    // The search for the dot starts at the "+" of a nested class, so a dot after it does not
    // count. "engine.ui.Panel+Item" has its "+" at 15 and the last dot before it at 9, which gives
    // "engine.ui". Without a "+" the whole name is searched.
    const size_t dot = name.find_last_of('.', name.find('+'));
    // A name without a dot goes under the empty namespace, which the map sorts first and which is
    // headed `Host` alone.
    byNamespace[dot == std::string::npos ? "" : name.substr(0, dot)].push_back(info);
  }
  size_t classes = 0;
  std::string body;
  for (auto& [space, infos] : byNamespace) {
    std::ranges::sort(infos, {}, &ClassInfo::name);
    body += space.empty() ? std::string("## `Host`\n\n") : fmt::format("## `Host.{}`\n\n", space);
    for (const ClassInfo* info : infos) WriteClass(body, *info), ++classes;
  }
  return fmt::format(
      "# Scripting reference\n\n"
      "Every class that scripts reach under `Host`, as the registry holds it: {} classes. `vesk-reference` writes this "
      "page from the registry and a test holds it to the build, so it is never out of date. `scripting.md` tells how "
      "scripts use these classes.\n\n"
      "A static member takes a dot (`Host.engine.Time.time`), a method a colon (`object:GetComponent(...)`). "
      "Optional arguments stand in brackets; a method's out values follow its result. Parameters have their names, "
      "and members the first sentence of their comment, where the declarations in the sources give them.\n\n{}",
      classes, body);
}

}  // namespace reference
