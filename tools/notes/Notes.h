#pragma once

#include <string>
#include <vector>

namespace notes {

/// A source file: its path below src/ and its text.
struct Source {
  std::string path;
  std::string text;
};

/// What the sources say of one registered member.
struct Row {
  /// As the compiler spells it: "engine::Transform".
  std::string className;
  /// The script's name; "new" for a constructor, empty for the class itself.
  std::string member;
  /// How many parameters the registered function has; -1 for a field, a property or the class.
  int arity = -1;
  /// One per parameter, empty where a declaration gives none. Empty as a whole when they are not known.
  std::vector<std::string> parameters;
  /// The first sentence of the `///` comment, or empty.
  std::string contract;
  /// How many registrations of this name the class has in the sources that were read, so that the client can tell
  /// when one came in a way that the scan cannot see and leave the name alone.
  int seen = 0;
};

/// Reads the classes, members and `///` comments of the headers and the registrations (`Reflect` and chains on
/// `Register<T>`) of all the sources. A registration that the scan cannot follow (a name built at run time, a macro,
/// a template) gives nothing, never a guess. Sorted by class, member and arity.
std::vector<Row> Scan(const std::vector<Source>& sources);

/// The C++ source of the table that `engine::SetMemberNotes` takes.
std::string WriteTable(const std::vector<Row>& rows);

/// The first sentence of a comment, without its line breaks.
std::string FirstSentence(const std::string& comment);

}  // namespace notes
