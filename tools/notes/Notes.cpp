#include "notes/Notes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

// Not a C++ parser: a reader of the few shapes that this code base declares and registers members in. Whatever it
// does not recognise it passes over, so that the table it gives has gaps but no wrong entries.

namespace notes {
namespace {

enum class Kind { Identifier, Number, Text, Punctuation };

struct Token {
  Kind kind;
  std::string text;
  /// The `///` lines right before it, joined.
  std::string doc;
};

/// Reading past the end gives empty tokens, so that the readers may look ahead without counting.
class Tokens {
 public:
  const Token& operator[](size_t i) const { return i < tokens_.size() ? tokens_[i] : end_; }
  size_t size() const { return tokens_.size(); }
  void push_back(Token token) { tokens_.push_back(std::move(token)); }

 private:
  std::vector<Token> tokens_;
  Token end_{Kind::Punctuation, "", {}};
};

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

Tokens Tokenize(std::string_view text) {
  Tokens tokens;
  std::string doc;
  bool lineStart = true;
  // Nothing but white space since the line began: a blank line ends a comment, which then belongs to no declaration,
  // as a file's opening paragraph does not belong to its first class.
  bool lineBlank = true;
  size_t i = 0;
  const auto emit = [&](Kind kind, std::string value) {
    tokens.push_back({kind, std::move(value), std::move(doc)});
    doc.clear();
    lineStart = false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (!std::isspace(static_cast<unsigned char>(c))) lineBlank = false;
    if (c == '\n') {
      if (lineBlank) doc.clear();
      lineStart = lineBlank = true, ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (c == '#' && lineStart) {
      // A preprocessor line, continuations included.
      while (i < text.size() && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
    } else if (text.substr(i, 3) == "///" && text.substr(i, 4) != "////" && text.substr(i, 4) != "///<") {
      const size_t end = std::min(text.find('\n', i), text.size());
      std::string_view line = text.substr(i + 3, end - i - 3);
      if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
      if (!doc.empty()) doc += '\n';
      doc += line;
      i = end;
    } else if (text.substr(i, 2) == "//") {
      i = std::min(text.find('\n', i), text.size());
    } else if (text.substr(i, 2) == "/*") {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (c == 'R' && text.substr(i, 2) == "R\"") {
      const size_t open = text.find('(', i);
      if (open == std::string_view::npos) break;
      const std::string close = ")" + std::string(text.substr(i + 2, open - i - 2)) + "\"";
      const size_t end = text.find(close, open);
      const size_t stop = end == std::string_view::npos ? text.size() : end + close.size();
      emit(Kind::Text, std::string(text.substr(open + 1, end - open - 1)));
      i = stop;
    } else if (IsIdentifierStart(c)) {
      const size_t start = i;
      while (i < text.size() && IsIdentifierPart(text[i])) ++i;
      // An encoding prefix belongs to its literal.
      if (i < text.size() && text[i] == '"' && i - start <= 2) continue;
      emit(Kind::Identifier, std::string(text.substr(start, i - start)));
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      const size_t start = i;
      while (i < text.size() && (IsIdentifierPart(text[i]) || text[i] == '.' || text[i] == '\'' ||
                                 ((text[i] == '+' || text[i] == '-') && (text[i - 1] == 'e' || text[i - 1] == 'E'))))
        ++i;
      emit(Kind::Number, std::string(text.substr(start, i - start)));
    } else if (c == '"' || c == '\'') {
      std::string value;
      ++i;
      while (i < text.size() && text[i] != c) {
        if (text[i] == '\\' && i + 1 < text.size()) value += text[i++];
        value += text[i++];
      }
      ++i;
      emit(c == '"' ? Kind::Text : Kind::Number, std::move(value));
    } else if (text.substr(i, 2) == "::" || text.substr(i, 2) == "->") {
      emit(Kind::Punctuation, std::string(text.substr(i, 2)));
      i += 2;
    } else if (text.substr(i, 3) == "...") {
      emit(Kind::Punctuation, "...");
      i += 3;
    } else {
      emit(Kind::Punctuation, std::string(1, c));
      ++i;
    }
  }
  tokens.push_back({Kind::Punctuation, "", {}});
  return tokens;
}

bool Is(const Token& token, std::string_view text) { return token.kind != Kind::Text && token.text == text; }

/// The index after the group that opens at `i` with `open`, or the end.
size_t SkipGroup(const Tokens& tokens, size_t i, std::string_view open, std::string_view close) {
  int depth = 0;
  for (; i + 1 < tokens.size(); ++i) {
    if (Is(tokens[i], open)) ++depth;
    if (Is(tokens[i], close) && --depth == 0) return i + 1;
  }
  return tokens.size() - 1;
}

size_t SkipAnyGroup(const Tokens& tokens, size_t i) {
  if (Is(tokens[i], "(")) return SkipGroup(tokens, i, "(", ")");
  if (Is(tokens[i], "{")) return SkipGroup(tokens, i, "{", "}");
  if (Is(tokens[i], "[")) return SkipGroup(tokens, i, "[", "]");
  return i + 1;
}

/// Template arguments: a "<" that follows a name. Returns the index after the closing ">".
size_t SkipAngles(const Tokens& tokens, size_t i) {
  int depth = 0;
  for (; i + 1 < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (Is(token, "(") || Is(token, "{") || Is(token, "[")) {
      i = SkipAnyGroup(tokens, i) - 1;
      continue;
    }
    if (Is(token, "<")) ++depth;
    if (Is(token, ">") && --depth == 0) return i + 1;
    if (Is(token, ";") || Is(token, "}")) return i;
  }
  return tokens.size() - 1;
}

/// Splits [begin, end) at its top-level commas.
std::vector<std::pair<size_t, size_t>> SplitArguments(const Tokens& tokens, size_t begin, size_t end) {
  std::vector<std::pair<size_t, size_t>> parts;
  size_t start = begin;
  for (size_t i = begin; i < end;) {
    const Token& token = tokens[i];
    if (Is(token, ",")) {
      parts.emplace_back(start, i);
      start = ++i;
    } else if (Is(token, "<") && i > begin && tokens[i - 1].kind == Kind::Identifier) {
      i = std::min(SkipAngles(tokens, i), end);
    } else {
      i = SkipAnyGroup(tokens, i);
    }
  }
  if (start < end) parts.emplace_back(start, end);
  return parts;
}

const std::set<std::string_view> kTypeWords = {"int",    "float", "double", "char",     "bool",    "long",
                                               "short",  "void",  "auto",   "unsigned", "signed",  "const",
                                               "struct", "class", "enum",   "typename", "volatile"};

/// The parameters' names, or nothing when one of them cannot be read (a pack, a function pointer).
std::optional<std::vector<std::string>> ParameterNames(const Tokens& tokens, size_t open) {
  const size_t close = SkipGroup(tokens, open, "(", ")") - 1;
  std::vector<std::string> names;
  const auto parts = SplitArguments(tokens, open + 1, close);
  if (parts.size() == 1 && parts[0].second - parts[0].first == 1 && Is(tokens[parts[0].first], "void")) return names;
  for (auto [begin, end] : parts) {
    for (size_t i = begin; i < end; ++i) {
      if (Is(tokens[i], "=")) {
        end = i;
        break;
      }
      if (Is(tokens[i], "...") || Is(tokens[i], "(")) return std::nullopt;
      if (Is(tokens[i], "<")) i = SkipAngles(tokens, i) - 1;
    }
    if (end > begin && Is(tokens[end - 1], "]")) {
      while (end > begin && !Is(tokens[end - 1], "[")) --end;
      --end;
    }
    const Token& last = tokens[end - 1];
    const bool named = end - begin >= 2 && last.kind == Kind::Identifier && !kTypeWords.contains(last.text) &&
                       !Is(tokens[end - 2], "::");
    names.push_back(named ? last.text : "");
  }
  return names;
}

std::string FirstSentenceOf(const std::string& doc) { return doc.empty() ? "" : FirstSentence(doc); }

// ---- Headers ----

struct Declaration {
  std::string name;
  bool isFunction = false;
  bool isStatic = false;
  std::optional<std::vector<std::string>> parameters;
  std::string doc;
};

struct ClassDecl {
  std::string qualified;
  std::string doc;
  /// As written, with the scope that they are looked up from.
  std::vector<std::string> bases;
  std::vector<std::string> scope;
  std::vector<Declaration> members;
  /// A namespace stands in the index as a class whose members are all static: its functions and variables.
  bool isNamespace = false;
};

using ClassIndex = std::map<std::string, ClassDecl>;

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : std::string(separator)) + part;
  return text;
}

/// A qualified name as written, starting at `i`; `i` moves past it.
std::string ReadQualified(const Tokens& tokens, size_t& i) {
  std::string name;
  if (Is(tokens[i], "::")) ++i;
  while (tokens[i].kind == Kind::Identifier) {
    name += tokens[i++].text;
    if (Is(tokens[i], "<")) return name;
    if (!Is(tokens[i], "::") || tokens[i + 1].kind != Kind::Identifier) break;
    name += "::";
    ++i;
  }
  return name;
}

class HeaderReader {
 public:
  HeaderReader(const Tokens& tokens, ClassIndex& index) : tokens_(tokens), index_(index) {}

  void Read() { Scope(0, tokens_.size() - 1, {}, nullptr); }

 private:
  /// Reads [i, end) as the inside of a namespace, or of `owner` when given.
  void Scope(size_t i, size_t end, const std::vector<std::string>& scope, ClassDecl* owner) {
    std::string carried;
    while (i < end) {
      const Token& token = tokens_[i];
      std::string doc = carried.empty() ? token.doc : carried;
      carried.clear();
      if (Is(token, "namespace")) {
        size_t at = i + 1;
        std::string name = Is(tokens_[at], "{") ? "(anonymous namespace)" : ReadQualified(tokens_, at);
        if (Is(tokens_[at], "inline")) ++at;
        if (!Is(tokens_[at], "{")) {
          i = SkipStatement(at);
          continue;
        }
        const size_t close = SkipGroup(tokens_, at, "{", "}");
        std::vector<std::string> inner = scope;
        inner.push_back(name);
        ClassDecl& space = index_[Join(inner, "::")];
        space.qualified = Join(inner, "::");
        space.isNamespace = true;
        Scope(at + 1, close - 1, inner, &space);
        i = close;
      } else if (Is(token, "extern") && tokens_[i + 1].kind == Kind::Text && Is(tokens_[i + 2], "{")) {
        const size_t close = SkipGroup(tokens_, i + 2, "{", "}");
        Scope(i + 3, close - 1, scope, owner);
        i = close;
      } else if ((Is(token, "public") || Is(token, "private") || Is(token, "protected")) && Is(tokens_[i + 1], ":")) {
        carried = doc;
        i += 2;
      } else if (Is(token, "template")) {
        // A template's members are not looked for: their registrations name instances.
        i = SkipDeclaration(SkipAngles(tokens_, i + 1));
      } else if (Is(token, "using") || Is(token, "typedef") || Is(token, "friend") || Is(token, "static_assert")) {
        if (owner && !owner->isNamespace && Is(token, "using")) BroughtIn(i + 1, *owner);
        i = SkipDeclaration(i);
      } else if (Is(token, "enum") || Is(token, "union")) {
        i = SkipDeclaration(i);
      } else if (Is(token, "class") || Is(token, "struct")) {
        i = Class(i, scope, doc);
      } else if (Is(token, ";")) {
        ++i;
      } else {
        i = Member(i, owner, doc);
      }
    }
  }

  /// `using Base::name;` brings in overloads whose parameters this class does not show: the name stands with unknown
  /// parameters, so that a registration of any of its overloads gives no names.
  void BroughtIn(size_t at, ClassDecl& owner) {
    const std::string name = ReadQualified(tokens_, at);
    const size_t last = name.rfind("::");
    if (last == std::string::npos || !Is(tokens_[at], ";")) return;
    owner.members.push_back({name.substr(last + 2), true, false, std::nullopt, ""});
  }

  /// Past the `;` that ends a statement, skipping groups.
  size_t SkipStatement(size_t i) {
    while (i + 1 < tokens_.size() && !Is(tokens_[i], ";")) i = SkipAnyGroup(tokens_, i);
    return i + 1;
  }

  /// Past a declaration that may end with a body instead of a `;`.
  size_t SkipDeclaration(size_t i) {
    while (i + 1 < tokens_.size() && !Is(tokens_[i], ";")) {
      if (Is(tokens_[i], "{")) {
        i = SkipGroup(tokens_, i, "{", "}");
        return Is(tokens_[i], ";") ? i + 1 : i;
      }
      i = SkipAnyGroup(tokens_, i);
    }
    return i + 1;
  }

  size_t Class(size_t i, const std::vector<std::string>& scope, const std::string& doc) {
    size_t at = i + 1;
    while (Is(tokens_[at], "[")) at = SkipGroup(tokens_, at, "[", "]");
    if (Is(tokens_[at], "alignas")) at = SkipGroup(tokens_, at + 1, "(", ")");
    const std::string name = ReadQualified(tokens_, at);
    if (name.empty() || Is(tokens_[at], "<")) return SkipDeclaration(i);
    if (Is(tokens_[at], "final")) ++at;
    ClassDecl decl;
    decl.doc = doc;
    decl.scope = scope;
    if (Is(tokens_[at], ":")) {
      ++at;
      while (!Is(tokens_[at], "{") && !Is(tokens_[at], ";") && at + 1 < tokens_.size()) {
        if (Is(tokens_[at], "public") || Is(tokens_[at], "private") || Is(tokens_[at], "protected") ||
            Is(tokens_[at], "virtual") || Is(tokens_[at], ",")) {
          ++at;
          continue;
        }
        const std::string base = ReadQualified(tokens_, at);
        if (base.empty()) {
          ++at;
          continue;
        }
        if (Is(tokens_[at], "<")) {
          at = SkipAngles(tokens_, at);
        } else {
          decl.bases.push_back(base);
        }
      }
    }
    if (!Is(tokens_[at], "{")) return SkipDeclaration(i);
    const size_t close = SkipGroup(tokens_, at, "{", "}");
    std::vector<std::string> inner = scope;
    inner.push_back(name);
    decl.qualified = Join(inner, "::");
    ClassDecl& stored = index_[decl.qualified] = std::move(decl);
    Scope(at + 1, close - 1, inner, &stored);
    // `struct X { ... } x;` declares a variable too, which is of no interest.
    return SkipStatement(close);
  }

  size_t Member(size_t i, ClassDecl* owner, const std::string& doc) {
    Declaration decl;
    decl.doc = doc;
    size_t at = i;
    size_t open = 0;
    bool assigned = false;
    // `float x = 0, y = 0;` declares more than one.
    std::vector<std::string> earlier;
    for (; at + 1 < tokens_.size(); ++at) {
      const Token& token = tokens_[at];
      if (Is(token, ";") || Is(token, "}")) break;
      if (Is(token, "static")) decl.isStatic = true;
      if (Is(token, "=")) assigned = true;
      if (Is(token, ",") && !open) {
        earlier.push_back(std::exchange(decl.name, ""));
        assigned = false;
      } else if (Is(token, "[")) {
        at = SkipGroup(tokens_, at, "[", "]") - 1;
      } else if (Is(token, "<") && at > i && tokens_[at - 1].kind == Kind::Identifier) {
        at = SkipAngles(tokens_, at) - 1;
      } else if (Is(token, "{")) {
        if (!open) {
          // A field's braced value.
          at = SkipGroup(tokens_, at, "{", "}") - 1;
          continue;
        }
        break;
      } else if (Is(token, "operator") && !open && !assigned) {
        // Operators are not registered under their own names; their bodies still have to be passed over.
        size_t paren = at + 1;
        if (Is(tokens_[paren], "(") && Is(tokens_[paren + 1], ")")) paren += 2;
        while (paren + 1 < tokens_.size() && !Is(tokens_[paren], "(") && !Is(tokens_[paren], ";")) ++paren;
        if (!Is(tokens_[paren], "(")) break;
        open = paren;
        decl.name = "operator";
        at = SkipGroup(tokens_, paren, "(", ")") - 1;
      } else if (Is(token, "(")) {
        if (!open && !assigned && at > i && tokens_[at - 1].kind == Kind::Identifier) {
          open = at;
          decl.name = (at > i + 1 && Is(tokens_[at - 2], "~") ? "~" : "") + tokens_[at - 1].text;
        }
        at = SkipGroup(tokens_, at, "(", ")") - 1;
        if (open && Is(tokens_[at + 1], ":")) at = SkipInitializers(at + 2) - 1;
      } else if (!open && !assigned && token.kind == Kind::Identifier && !Is(token, "const") && !Is(token, "static") &&
                 !Is(token, "inline") && !Is(token, "mutable") && !Is(token, "constexpr")) {
        decl.name = token.text;
      }
    }
    size_t next = at;
    if (Is(tokens_[at], "{")) {
      next = SkipGroup(tokens_, at, "{", "}");
    } else if (Is(tokens_[at], ";")) {
      next = at + 1;
    }
    // A declaration that is not one, such as a stray closing brace, still moves on.
    if (next == i) next = i + 1;
    if (open) {
      decl.isFunction = true;
      decl.parameters = ParameterNames(tokens_, open);
    }
    // `void Walker::Stop() { ... }` defines a member of a class, not of the namespace.
    if (open >= 2 && Is(tokens_[open - 2], "::")) return next;
    if (owner && owner->isNamespace) decl.isStatic = true;
    if (!owner) return next;
    for (std::string& name : earlier) {
      Declaration other = decl;
      other.name = std::move(name);
      if (!other.name.empty()) owner->members.push_back(std::move(other));
    }
    if (!decl.name.empty()) owner->members.push_back(std::move(decl));
    return next;
  }

  /// Past a constructor's member initialisers, to its body.
  size_t SkipInitializers(size_t i) {
    while (i + 1 < tokens_.size() && !Is(tokens_[i], "{")) {
      if (Is(tokens_[i], "(")) {
        i = SkipGroup(tokens_, i, "(", ")");
      } else if (tokens_[i].kind == Kind::Identifier && Is(tokens_[i + 1], "{")) {
        i = SkipGroup(tokens_, i + 1, "{", "}");
      } else if (Is(tokens_[i], "<")) {
        i = SkipAngles(tokens_, i);
      } else if (Is(tokens_[i], ";")) {
        return i;
      } else {
        ++i;
      }
    }
    return i;
  }

  const Tokens& tokens_;
  ClassIndex& index_;
};

// ---- Registrations ----

/// Where a name is looked up from: the enclosing namespaces and what `using` brought in.
struct Context {
  std::vector<std::string> scope;
  std::vector<std::string> usedNamespaces;
  std::map<std::string, std::string> usedNames;
};

const ClassDecl* FindClass(const ClassIndex& index, const std::string& written, const std::vector<std::string>& scope,
                           const Context* context = nullptr) {
  for (size_t depth = scope.size() + 1; depth-- > 0;) {
    std::vector<std::string> prefix(scope.begin(), scope.begin() + static_cast<std::ptrdiff_t>(depth));
    prefix.push_back(written);
    if (const auto found = index.find(Join(prefix, "::")); found != index.end()) return &found->second;
  }
  if (!context) return nullptr;
  const std::string head = written.substr(0, written.find("::"));
  if (const auto alias = context->usedNames.find(head); alias != context->usedNames.end()) {
    const std::string rest = written.size() > head.size() ? written.substr(head.size()) : "";
    if (const auto found = index.find(alias->second + rest); found != index.end()) return &found->second;
  }
  for (const std::string& used : context->usedNamespaces) {
    if (const auto found = index.find(used + "::" + written); found != index.end()) return &found->second;
  }
  return nullptr;
}

/// The member of that name in the class or its bases, nearest first; all of its overloads.
std::vector<const Declaration*> FindMember(const ClassIndex& index, const ClassDecl& decl, const std::string& name,
                                           int depth = 0) {
  std::vector<const Declaration*> found;
  for (const Declaration& member : decl.members) {
    if (member.name == name) found.push_back(&member);
  }
  if (!found.empty() || depth > 16) return found;
  for (const std::string& base : decl.bases) {
    std::vector<std::string> scope = decl.scope;
    if (const ClassDecl* parent = FindClass(index, base, scope)) {
      if (auto inherited = FindMember(index, *parent, name, depth + 1); !inherited.empty()) return inherited;
    }
  }
  return found;
}

/// The arity of a registration whose function the scan could not read.
constexpr int kUnresolved = -2;

enum class Registration { Field, Property, Method, Static, Constructor, Event };

const std::map<std::string_view, Registration> kRegistrations = {
    {"Field", Registration::Field},
    {"StaticField", Registration::Field},
    {"Property", Registration::Property},
    {"StaticProperty", Registration::Property},
    {"Method", Registration::Method},
    {"Static", Registration::Static},
    {"Constructor", Registration::Constructor},
    {"AccessorEvent", Registration::Event},
    {"StaticAccessorEvent", Registration::Event},
};

/// A function as a registration names it.
struct Function {
  std::optional<std::vector<std::string>> parameters;
  std::string doc;
};

class SourceReader {
 public:
  /// `local` holds what the source itself declares, which its own names find first.
  SourceReader(const Tokens& tokens, const ClassIndex& index, const ClassIndex& local, std::vector<Row>& rows)
      : tokens_(tokens), index_(index), local_(local), rows_(rows) {}

  void Read() {
    Context context;
    Walk(0, tokens_.size() - 1, context);
  }

 private:
  void Walk(size_t i, size_t end, Context& context) {
    while (i < end) {
      const Token& token = tokens_[i];
      if (Is(token, "namespace")) {
        size_t at = i + 1;
        const std::string name = Is(tokens_[at], "{") ? "(anonymous namespace)" : ReadQualified(tokens_, at);
        if (!Is(tokens_[at], "{")) {
          ++i;
          continue;
        }
        const size_t close = SkipGroup(tokens_, at, "{", "}");
        Context inner = context;
        inner.scope.push_back(name);
        Walk(at + 1, close - 1, inner);
        i = close;
      } else if (Is(token, "using") && Is(tokens_[i + 1], "namespace")) {
        size_t at = i + 2;
        std::string name = ReadQualified(tokens_, at);
        if (const auto qualified = Qualify(name, context)) name = *qualified;
        context.usedNamespaces.push_back(name);
        i = at;
      } else if (Is(token, "using") && tokens_[i + 1].kind == Kind::Identifier && Is(tokens_[i + 2], "=")) {
        i = Alias(i, context);
      } else if (Is(token, "using") && tokens_[i + 1].kind == Kind::Identifier) {
        size_t at = i + 1;
        const std::string name = ReadQualified(tokens_, at);
        const size_t last = name.rfind("::");
        if (last != std::string::npos) context.usedNames[name.substr(last + 2)] = name;
        i = at;
      } else if (token.kind == Kind::Identifier && Is(tokens_[i + 1], "(") && TakesClass(i + 1)) {
        i = ReflectFunction(i, context);
      } else if (Is(token, "Register") && Is(tokens_[i + 1], "<")) {
        i = RegisterChain(i, context);
      } else {
        ++i;
      }
    }
  }

  /// `using C = Class;`, which registrations often use for short.
  size_t Alias(size_t i, Context& context) {
    size_t at = i + 3;
    const std::string written = ReadQualified(tokens_, at);
    if (Is(tokens_[at], ";")) {
      if (const auto qualified = Qualify(written, context)) context.usedNames[tokens_[i + 1].text] = *qualified;
    }
    return at;
  }

  /// A class by the name written in `scope`: the innermost first, and in each namespace first what the file's unnamed
  /// namespace in it holds.
  const ClassDecl* Lookup(const std::string& written, const std::vector<std::string>& scope, const Context& context) {
    for (size_t depth = scope.size() + 1; depth-- > 0;) {
      const std::string prefix = Join({scope.begin(), scope.begin() + static_cast<std::ptrdiff_t>(depth)}, "::");
      const std::string inner = prefix.empty() ? written : prefix + "::" + written;
      const std::string unnamed = (prefix.empty() ? "" : prefix + "::") + "(anonymous namespace)::" + written;
      for (const auto& [index, name] :
           {std::pair(&local_, unnamed), std::pair(&local_, inner), std::pair(&index_, inner)}) {
        if (const auto found = index->find(name); found != index->end() && !found->second.isNamespace)
          return &found->second;
      }
    }
    return FindClass(index_, written, {}, &context);
  }

  /// The class's name as the compiler spells it.
  std::optional<std::string> Qualify(const std::string& written, const Context& context) {
    if (const ClassDecl* decl = Lookup(written, context.scope, context)) return decl->qualified;
    return std::nullopt;
  }

  /// Where the parameters at `open` take a `Class<T>&`, the index of its T; otherwise 0.
  size_t TakesClass(size_t open) {
    const size_t close = SkipGroup(tokens_, open, "(", ")");
    for (size_t at = open + 1; at + 2 < close; ++at) {
      if (Is(tokens_[at], "Class") && Is(tokens_[at + 1], "<")) {
        const size_t after = SkipAngles(tokens_, at + 1);
        return Is(tokens_[after], "&") ? at + 2 : 0;
      }
    }
    return 0;
  }

  /// A function that declares members: `void X::Reflect(Class<X>& type) { ... }`, or a helper of it that takes the
  /// same `Class<X>&`. The class is the one that `Class` names.
  size_t ReflectFunction(size_t i, Context context) {
    size_t begin = i;
    while (begin >= 2 && Is(tokens_[begin - 1], "::") && tokens_[begin - 2].kind == Kind::Identifier) begin -= 2;
    std::vector<std::string> scope = context.scope;
    for (size_t at = begin; at < i; at += 2) scope.push_back(tokens_[at].text);
    const size_t close = SkipGroup(tokens_, i + 1, "(", ")");
    if (!Is(tokens_[close], "{") && !Is(tokens_[close], "const")) return i + 1;
    if (!Is(tokens_[close], "{")) return close;
    const size_t end = SkipGroup(tokens_, close, "{", "}");
    size_t at = TakesClass(i + 1);
    const std::string written = ReadQualified(tokens_, at);
    if (written.empty() || !Is(tokens_[at], ">")) return close;
    const ClassDecl* decl = Lookup(written, scope, context);
    std::vector<std::string> own = context.scope;
    own.push_back(written);
    const std::string className = decl ? decl->qualified : Join(own, "::");
    // In a member of the class itself an unqualified name may be one of its statics; elsewhere it is not.
    std::vector<std::string> qualifier;
    for (size_t part = begin; part < i; part += 2) qualifier.push_back(tokens_[part].text);
    const bool isMember = decl && !qualifier.empty() && Lookup(Join(qualifier, "::"), context.scope, context) == decl;
    for (at = close + 1; at + 1 < end; ++at) {
      if (Is(tokens_[at], "using") && tokens_[at + 1].kind == Kind::Identifier && Is(tokens_[at + 2], "=")) {
        at = Alias(at, context) - 1;
      } else if (Is(tokens_[at], ".") && kRegistrations.contains(tokens_[at + 1].text)) {
        inReflect_ = isMember;
        at = Call(at, className, decl, context) - 1;
        inReflect_ = false;
      }
    }
    return end;
  }

  /// `Register<T>("name").Method(...)...;`
  size_t RegisterChain(size_t i, const Context& context) {
    const size_t angles = SkipAngles(tokens_, i + 1);
    const auto parts = SplitArguments(tokens_, i + 2, angles - 1);
    if (parts.empty() || !Is(tokens_[angles], "(")) return i + 1;
    size_t at = parts[0].first;
    const std::string written = ReadQualified(tokens_, at);
    if (at != parts[0].second) return angles;
    size_t next = SkipGroup(tokens_, angles, "(", ")");
    // `Helper(Register<T>("name")).Method(...)`: a helper that takes the class's declaration hands it on.
    while (Is(tokens_[next], ")") && Is(tokens_[next + 1], ".")) ++next;
    const ClassDecl* decl = Lookup(written, context.scope, context);
    std::vector<std::string> own = context.scope;
    own.push_back(written);
    const std::string className = decl ? decl->qualified : Join(own, "::");
    while (Is(tokens_[next], ".") && tokens_[next + 1].kind == Kind::Identifier) {
      if (kRegistrations.contains(tokens_[next + 1].text)) {
        next = Call(next, className, decl, context);
      } else {
        next = SkipGroup(tokens_, next + 2, "(", ")");
      }
    }
    return next;
  }

  /// One `.Method("name", function)` and its kin at `i`; returns the index after it.
  size_t Call(size_t i, const std::string& className, const ClassDecl* owner, const Context& context) {
    const Registration kind = kRegistrations.at(tokens_[i + 1].text);
    size_t open = i + 2;
    size_t typeArguments = std::string::npos;
    if (Is(tokens_[open], "<")) {
      const size_t after = SkipAngles(tokens_, open);
      typeArguments = SplitArguments(tokens_, open + 1, after - 1).size();
      open = after;
    }
    if (!Is(tokens_[open], "(")) return open;
    const size_t close = SkipGroup(tokens_, open, "(", ")");
    auto arguments = SplitArguments(tokens_, open + 1, close - 1);

    Row row;
    row.className = className;
    row.arity = kUnresolved;
    if (kind == Registration::Constructor) {
      row.member = "new";
    } else {
      if (arguments.empty() || tokens_[arguments[0].first].kind != Kind::Text ||
          arguments[0].second != arguments[0].first + 1)
        return close;
      row.member = tokens_[arguments[0].first].text;
      arguments.erase(arguments.begin());
    }

    if (kind == Registration::Event) {
      const bool isStatic = tokens_[i + 1].text.starts_with("Static");
      for (const auto& [prefix, at] : {std::pair("add_", 0), std::pair("remove_", 1)}) {
        Row accessor = row;
        accessor.member = prefix + row.member;
        if (static_cast<size_t>(at) < arguments.size()) {
          const Function function = Resolve(arguments[static_cast<size_t>(at)], owner, context, !isStatic);
          if (function.parameters) {
            accessor.arity = static_cast<int>(function.parameters->size());
            accessor.parameters = *function.parameters;
          }
        }
        rows_.push_back(std::move(accessor));
      }
      return close;
    }
    if (kind == Registration::Field || kind == Registration::Property) {
      row.arity = -1;
      for (const auto& argument : arguments) {
        const Function function = Resolve(argument, owner, context, false, true);
        if (row.contract.empty()) row.contract = FirstSentenceOf(function.doc);
      }
      rows_.push_back(std::move(row));
      return close;
    }
    if (kind == Registration::Constructor && arguments.empty()) {
      // `Constructor<Args...>()`: the class's own constructor that takes as many.
      rows_.push_back(WithFunction(std::move(row), ConstructorOf(owner, typeArguments)));
      return close;
    }
    if (arguments.size() != 1) {
      rows_.push_back(std::move(row));
      return close;
    }
    rows_.push_back(WithFunction(std::move(row), Resolve(arguments[0], owner, context, kind == Registration::Method)));
    return close;
  }

  static Row WithFunction(Row row, const Function& function) {
    if (function.parameters) {
      row.arity = static_cast<int>(function.parameters->size());
      row.parameters = *function.parameters;
    }
    row.contract = FirstSentenceOf(function.doc);
    return row;
  }

  /// The class's own constructor that takes `arity` arguments; for a plain struct without constructors or bases, its
  /// first fields, which the arguments initialise in turn.
  Function ConstructorOf(const ClassDecl* owner, size_t arity) {
    if (!owner || owner->isNamespace || arity == std::string::npos) return {};
    const std::string name = owner->qualified.substr(owner->qualified.rfind(':') + 1);
    std::vector<const Declaration*> matches;
    bool hasConstructors = false;
    std::vector<std::string> fields;
    for (const Declaration& member : owner->members) {
      if (member.isFunction && member.name == name) {
        hasConstructors = true;
        if (member.parameters && member.parameters->size() == arity) matches.push_back(&member);
      }
      if (!member.isFunction && !member.isStatic) fields.push_back(member.name);
    }
    if (hasConstructors) return Agreed(matches, false, arity);
    if (!owner->bases.empty() || fields.size() < arity) return {};
    fields.resize(arity);
    return {fields, ""};
  }

  /// The overloads' names when they agree; their comment when they all have the same one.
  static Function Agreed(const std::vector<const Declaration*>& matches, bool dropSelf, size_t arity) {
    Function function;
    for (const Declaration* match : matches) {
      if (!match->parameters) return {};
      std::vector<std::string> names = *match->parameters;
      if (dropSelf && match->isStatic) {
        if (names.empty()) return {};
        names.erase(names.begin());
      }
      if (arity != std::string::npos && names.size() != arity) continue;
      if (function.parameters && *function.parameters != names) return {};
      if (function.parameters && function.doc != match->doc) function.doc.clear();
      if (!function.parameters) function.doc = match->doc;
      function.parameters = std::move(names);
    }
    return function;
  }

  /// What the expression `[begin, end)` names: `&A::b`, `Overload<...>(&A::b)` or a lambda. `isMethod` drops the
  /// object that a lambda or a static function takes first; `isValue` also accepts a data member.
  Function Resolve(std::pair<size_t, size_t> expression, const ClassDecl* owner, const Context& context, bool isMethod,
                   bool isValue = false) {
    auto [begin, end] = expression;
    if (begin < end && Is(tokens_[begin], "+")) ++begin;
    if (begin < end && Is(tokens_[begin], "[")) return Lambda(begin, end, isMethod);
    size_t arity = std::string::npos;
    size_t at = begin;
    if (ReadQualified(tokens_, at).ends_with("Overload") && Is(tokens_[at], "<")) {
      const size_t after = SkipAngles(tokens_, at);
      arity = SplitArguments(tokens_, at + 1, after - 1).size();
      if (!Is(tokens_[after], "(") || SkipGroup(tokens_, after, "(", ")") != end) return {};
      begin = after + 1;
      end -= 1;
    }
    if (begin >= end || !Is(tokens_[begin], "&")) return {};
    at = begin + 1;
    const std::string name = ReadQualified(tokens_, at);
    const size_t last = name.rfind("::");
    if (at != end || name.empty()) return {};
    if (last == std::string::npos) {
      // Unqualified: in a member of the class, one of its statics; else a function of an enclosing namespace.
      if (owner && inReflect_) {
        const std::vector<const Declaration*> members = FindMember(index_, *owner, name);
        if (!members.empty()) {
          if (!members[0]->isFunction || !members[0]->isStatic) return {};
          return Agreed(members, isMethod, arity);
        }
      }
      // Innermost first, each namespace after the unnamed one inside it, which it sees too.
      std::vector<std::string> spaces;
      for (size_t depth = context.scope.size() + 1; depth-- > 0;) {
        const std::string space =
            Join({context.scope.begin(), context.scope.begin() + static_cast<std::ptrdiff_t>(depth)}, "::");
        spaces.push_back(space.empty() ? "(anonymous namespace)" : space + "::(anonymous namespace)");
        if (!space.empty()) spaces.push_back(space);
      }
      spaces.insert(spaces.end(), context.usedNamespaces.begin(), context.usedNamespaces.end());
      for (const std::string& space : spaces) {
        // A file's unnamed namespace is its own; elsewhere its definitions are those that the headers declare.
        const bool isUnnamed = space.ends_with("(anonymous namespace)");
        for (const ClassIndex* index : {isUnnamed ? &local_ : &index_, &local_}) {
          const auto found = index->find(space);
          if (found == index->end() || !found->second.isNamespace) continue;
          const std::vector<const Declaration*> members = FindMember(*index, found->second, name);
          if (members.empty()) continue;
          if (!members[0]->isFunction) return {};
          return Agreed(members, isMethod, arity);
        }
      }
      return {};
    }
    const std::string written = name.substr(0, last);
    std::vector<std::string> scope = context.scope;
    if (owner) scope = Split(owner->qualified);
    const ClassDecl* decl = Lookup(written, scope, context);
    if (!decl) decl = Lookup(written, context.scope, context);
    if (!decl) return {};
    const std::vector<const Declaration*> members = FindMember(index_, *decl, name.substr(last + 2));
    if (members.empty()) return {};
    if (!members[0]->isFunction) {
      if (!isValue) return {};
      return {std::vector<std::string>{}, members[0]->doc};
    }
    return Agreed(members, isMethod, arity);
  }

  Function Lambda(size_t begin, size_t end, bool isMethod) {
    const size_t open = SkipGroup(tokens_, begin, "[", "]");
    if (open >= end || !Is(tokens_[open], "(")) return {};
    auto names = ParameterNames(tokens_, open);
    if (names && isMethod) {
      if (names->empty()) return {};
      names->erase(names->begin());
    }
    return {names, ""};
  }

  static std::vector<std::string> Split(const std::string& qualified) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
      const size_t found = qualified.find("::", start);
      parts.push_back(qualified.substr(start, found - start));
      if (found == std::string::npos) return parts;
      start = found + 2;
    }
  }

  const Tokens& tokens_;
  const ClassIndex& index_;
  const ClassIndex& local_;
  std::vector<Row>& rows_;
  /// Inside a member function of the registered class, where an unqualified name may be the class's member.
  bool inReflect_ = false;
};

/// Rows of one key that disagree lose what they disagree on. Where a class registers a name more than once and the
/// scan could not follow one of them, none of them keeps its names: the client could not tell which is which.
std::vector<Row> Merge(std::vector<Row> rows) {
  std::map<std::pair<std::string, std::string>, int> seen;
  std::set<std::pair<std::string, std::string>> unsure;
  for (const Row& row : rows) {
    ++seen[{row.className, row.member}];
    if (row.arity == kUnresolved) unsure.insert({row.className, row.member});
  }
  const auto key = [](const Row& row) { return std::tie(row.className, row.member, row.arity); };
  std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) { return key(a) < key(b); });
  std::vector<Row> merged;
  for (Row& row : rows) {
    const std::pair<std::string, std::string> name{row.className, row.member};
    row.seen = seen[name];
    if (row.arity == kUnresolved || (row.seen > 1 && unsure.contains(name))) continue;
    if (!merged.empty() && key(merged.back()) == key(row)) {
      Row& kept = merged.back();
      if (kept.parameters != row.parameters) kept.parameters.clear();
      if (kept.contract != row.contract) kept.contract.clear();
      continue;
    }
    merged.push_back(std::move(row));
  }
  std::erase_if(merged, [](const Row& row) {
    const bool named = std::ranges::any_of(row.parameters, [](const std::string& name) { return !name.empty(); });
    return !named && row.contract.empty();
  });
  return merged;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string FirstSentence(const std::string& comment) {
  std::string text;
  for (const char c : comment) {
    const char next = c == '\n' ? ' ' : c;
    if (next == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += next;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '.' && text[i] != '?' && text[i] != '!') continue;
    if (i + 1 < text.size() && text[i + 1] != ' ') continue;
    const std::string_view before = std::string_view(text).substr(0, i + 1);
    if (before.ends_with("e.g.") || before.ends_with("i.e.") || before.ends_with("etc.") || before.ends_with("...") ||
        before.ends_with("vs."))
      continue;
    return text.substr(0, i + 1);
  }
  return text;
}

std::vector<Row> Scan(const std::vector<Source>& sources) {
  ClassIndex index;
  std::vector<Tokens> tokens;
  tokens.reserve(sources.size());
  for (const Source& source : sources) tokens.push_back(Tokenize(source.text));
  for (size_t i = 0; i < sources.size(); ++i) {
    if (sources[i].path.ends_with(".h")) HeaderReader(tokens[i], index).Read();
  }
  std::vector<Row> rows;
  for (const auto& [name, decl] : index) {
    if (!decl.doc.empty() && !decl.isNamespace) rows.push_back({name, "", -1, {}, FirstSentence(decl.doc), 0});
  }
  // A class in an unnamed namespace has the same name in every file that has one: registered from two files, it is
  // two classes that the client cannot tell apart.
  std::map<std::string, std::set<size_t>> registeredIn;
  for (size_t i = 0; i < sources.size(); ++i) {
    ClassIndex local;
    if (!sources[i].path.ends_with(".h")) HeaderReader(tokens[i], local).Read();
    const size_t first = rows.size();
    SourceReader(tokens[i], index, local, rows).Read();
    for (size_t row = first; row < rows.size(); ++row) registeredIn[rows[row].className].insert(i);
  }
  std::erase_if(rows, [&](const Row& row) {
    return row.className.find("(anonymous namespace)") != std::string::npos && registeredIn[row.className].size() > 1;
  });
  return Merge(std::move(rows));
}

std::string WriteTable(const std::vector<Row>& rows) {
  std::string out =
      "// Written by the build from the sources' declarations and comments.\n"
      "#include \"engine/reflect/MemberNotes.h\"\n\n"
      "namespace app {\n\n"
      "extern const engine::MemberNote kMemberNotes[];\n"
      "extern const size_t kMemberNoteCount;\n\n"
      "const engine::MemberNote kMemberNotes[] = {\n";
  for (const Row& row : rows) {
    std::string parameters;
    for (size_t i = 0; i < row.parameters.size(); ++i) parameters += (i ? "," : "") + row.parameters[i];
    out += "    {" + Quoted(row.className) + ", " + Quoted(row.member) + ", " + std::to_string(row.arity) + ", " +
           std::to_string(row.seen) + ", " + Quoted(parameters) + ", " + Quoted(row.contract) + "},\n";
  }
  out += "    {\"\", \"\", 0, 0, \"\", \"\"},\n};\n\nconst size_t kMemberNoteCount = " + std::to_string(rows.size()) +
         ";\n\n}  // namespace app\n";
  return out;
}

}  // namespace notes
