#pragma once

#include <string>

namespace reference {

/// The scripting reference in Markdown: every class that scripts see under `Host`, with its constructors, constants,
/// fields, properties, events and methods, as the registry holds them. Registers every type first.
std::string ScriptingReference();

}  // namespace reference
