/*
 * Wraps one script value in an object and registers conversions to fixed types for scripts. From
 * chooses the slot by the kind of value, and each conversion reads just the slot that belongs to
 * its type, so a text such as "5" converts to the number 0.
 */
#include "framework/util/ValueObject.h"

#include <cmath>

#include "engine/base/Value.h"
#include "engine/reflect/Class.h"

namespace pz::framework {

void ValueObject::Reflect(engine::Class<ValueObject>& type) {
  type.Constructor(&ValueObject::From)
      .Field("numValue", &ValueObject::numValue)
      .Field("boolValue", &ValueObject::boolValue)
      .Field("stringValue", &ValueObject::stringValue)
      .Method("ToDouble", &ValueObject::To<double>)
      .Method("ToSingle", &ValueObject::To<float>)
      .Method("ToInt16", &ValueObject::To<int16_t>)
      .Method("ToUInt16", &ValueObject::To<uint16_t>)
      .Method("ToInt32", &ValueObject::To<int32_t>)
      .Method("ToUInt32", &ValueObject::To<uint32_t>)
      .Method("ToInt64", &ValueObject::To<int64_t>)
      .Method("ToUInt64", &ValueObject::To<uint64_t>)
      .Method("ToBoolean", &ValueObject::To<bool>)
      .Method("ToString", &ValueObject::To<std::string>);
}

engine::Ref<ValueObject> ValueObject::From(const engine::Value& value) {
  // Null gives an object with all slots at their defaults. A kind that none of the tests accepts
  // ends in the exception below.
  if (value.IsBool()) return engine::New<ValueObject>(value.AsBool());
  if (value.IsText()) return engine::New<ValueObject>(value.AsText());
  if (value.IsNumber()) return engine::New<ValueObject>(value.AsDouble());
  if (value.IsNull()) return engine::New<ValueObject>();
  engine::Fail("a value object holds a number, a truth value or a text, not a {}", value.KindName());
}

double ValueObject::CutToFit(double lowest, double highest) const {
  // Cutting comes before the range test: for int16_t, 32767.9 becomes 32767 and fits, while 32768
  // throws. For an unsigned type, -0.5 becomes zero and fits. The test is negated as a whole so
  // that NaN, for which both comparisons are false, throws too.
  const double cut = std::trunc(numValue);
  // The upper bound of a 64-bit type is not a double: 2^63 and 2^64 are the first values beyond it.
  if (!(cut >= lowest && cut <= highest) || cut == 9223372036854775808.0 || cut == 18446744073709551616.0) {
    engine::Fail("{} does not fit the integer type", numValue);
  }
  return cut;
}

}  // namespace pz::framework
