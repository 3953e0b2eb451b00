#pragma once

#include "engine/reflect/Type.h"

namespace engine {

/// Gives the object that a copy should refer to in place of the one that its original refers to.
using Remap = Callback<Handle<Object>(Object&)>;

/// Copies the stored fields and properties, in declaration order, between two objects of one registered class.
/// Records are copied too; other objects are shared, or replaced as `remap` says. Of functions, only an event's
/// stored bindings are copied.
void CopyStoredFields(const Object& from, Object& to, const Remap& remap = nullptr);

/// Empties the callbacks and events among the object's registered fields.
void ClearCallbackFields(Object& object);

}  // namespace engine
