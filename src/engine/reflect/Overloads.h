#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/reflect/ClassInfo.h"

// Overload resolution, for every caller: the Lua binding and calls by name describe their arguments alike and share
// one scorer, so that the same method and the same arguments choose the same overload wherever they come from. What
// may differ, the caller says in its OverloadRules.

namespace engine {

/// One argument of a call, as overload resolution sees it: its kind, and the little else that the choice depends on.
struct ArgumentShape {
  enum class Kind : uint8_t {
    /// Null, or a script's nil.
    None,
    Bool,
    /// `integer`, `wide` when it comes as 64 bits: a value's Int64, or a script's integer that 32 bits do not hold.
    Integer,
    /// A 32-bit float; `integer` holds it when it is `whole`.
    Float,
    /// A 64-bit float, such as any script number that is no integer; `integer` holds it when it is `whole`.
    Double,
    Text,
    List,
    Map,
    /// `object`, whose registered class is `info`, or null when it has none; or a struct that a script holds, of
    /// class `info`, with no `object`.
    Instance,
    /// `box`: a struct, list, map, event or callback that travels as an object.
    Boxed,
    /// A script's table, which reads as a list, a map, a struct, a record, or an object of class `info`.
    Table,
    /// A script's function, which reads as a callback or as an object of class `info`.
    Function,
    /// A script's table that stands for the class `info`.
    Class,
    /// What only a parameter of any value takes.
    Other,
  };

  Kind kind = Kind::Other;
  bool wide = false;
  bool whole = false;
  int64_t integer = 0;
  const ClassInfo* info = nullptr;
  Object* object = nullptr;
  Box* box = nullptr;
};

/// The arguments of one call, wherever they are held.
class ArgumentView {
 public:
  virtual size_t Count() const = 0;
  /// `index` is below Count().
  virtual ArgumentShape At(size_t index) const = 0;
  /// Whether the Table at `index` reads as a list rather than a map. Asked only where a list is wanted, since the
  /// answer may take a walk through the table.
  virtual bool IsSequence(size_t /*index*/) const { return false; }

 protected:
  ~ArgumentView() = default;
};

/// Dynamic values as the arguments of a call.
class ValueArguments final : public ArgumentView {
 public:
  explicit ValueArguments(std::span<const Value> values) : values_(values) {}

  static ArgumentShape Describe(const Value& value);

  size_t Count() const override { return values_.size(); }
  ArgumentShape At(size_t index) const override { return Describe(values_[index]); }

 private:
  std::span<const Value> values_;
};

/// What a caller's overload resolution may do beyond exact types, numeric widenings and base classes.
struct OverloadRules {
  enum class Tie : uint8_t {
    /// Of the overloads that fit best, the one declared first wins.
    FirstDeclared,
    /// The call is ambiguous, an error.
    Fails,
  };

  Tie tie;
  /// An argument may also be what the Lua binding reads it as: a number a float, a whole number an integer, a name
  /// an enumeration member, and a missing argument nil.
  bool scriptConversions;
};

/// Scripts: Lua has fewer types than the host, so ties are common and harmless, and a script's numbers carry no width
/// of their own.
inline constexpr OverloadRules kScriptOverloads{OverloadRules::Tie::FirstDeclared, true};
/// Calls by name, as page reflection and the SDK's class calls make them: widenings only, and a tie is refused.
inline constexpr OverloadRules kNamedOverloads{OverloadRules::Tie::Fails, false};

/// How far `value` is from being a `type`, as a call by name sees it: 0 when it is one exactly, none when only a
/// narrowing or nothing would do.
std::optional<int> MatchCost(const Type& type, const Value& value);

/// The overload whose parameters take the arguments best; null when none takes them.
const MethodInfo* ChooseOverload(std::span<const MethodInfo* const> overloads, const ArgumentView& arguments,
                                 OverloadRules rules);

}  // namespace engine
