#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "support/Peer.h"

namespace test {

/// Contents by name.
using Files = std::map<std::string, std::string>;

/// Bytes that do not compress, the same for the same seed.
std::string Noise(size_t size, uint32_t seed = 1);

/// The bytes of a zip with these entries, in the order of their names. A name that ends in "/" is a folder.
std::string Zip(const Files& entries, const std::string& password = {});

/// Everything under `folder`.
Files FilesIn(const std::string& folder);

/// Answers HEAD and GET, with a range or without, as a content server does. After `limit` bytes of the body it sends
/// no more, and returns.
void ServePackage(const HttpRequest& request, Connection& connection, std::string_view package,
                  size_t limit = SIZE_MAX);

}  // namespace test
