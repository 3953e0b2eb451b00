#pragma once

#include <string>
#include <string_view>

#include "engine/base/Environment.h"
#include "engine/base/Signature.h"

namespace test {

/// The key that signs the page code of tests and benchmarks, from a fixed seed, as a game's packer would sign it.
const engine::SigningKey& PageKey();
/// Gives the client the public key of PageKey, as a game's settings give its packer's; ClientTest does this.
void TrustPageCode(engine::Environment& environment);
/// The code file of `source`, signed with PageKey.
std::string PageCode(std::string_view source, const std::string& fileName);
/// A code file with the payload byte at `at` changed and its length and digest made to fit again, which anyone can
/// do; the signature stays that of the original.
std::string ForgedPageCode(const std::string& file, size_t at);

}  // namespace test
