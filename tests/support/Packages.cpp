/*
 * Makes and reads package data for tests: repeatable noise, zips, folders as maps, and an HTTP
 * answer that can start at an offset or break off early.
 */
#include "support/Packages.h"

#include <zip.h>

#include <cstring>
#include <random>

#include "engine/base/Error.h"
#include "engine/base/File.h"
#include "support/Folders.h"

namespace test {

std::string Noise(size_t size, uint32_t seed) {
  std::mt19937_64 random(seed);
  // The spare word lets the last copy write all 8 bytes: for size 10 the copies end at byte 16 of
  // 18, and the resize cuts back to 10.
  std::string bytes(size + sizeof(uint64_t), '\0');
  for (size_t at = 0; at < size; at += sizeof(uint64_t)) {
    const uint64_t word = random();
    std::memcpy(&bytes[at], &word, sizeof word);
  }
  bytes.resize(size);
  return bytes;
}

std::string Zip(const Files& entries, const std::string& password) {
  const TemporaryFolder folder;
  zip_t* archive = zip_open((folder / "made.zip").c_str(), ZIP_CREATE, nullptr);
  for (const auto& [name, bytes] : entries) {
    // The source only borrows the bytes, and libzip reads them in zip_close, so `entries` must
    // stay unchanged until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const auto index = static_cast<zip_uint64_t>(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8));
    if (!password.empty()) zip_file_set_encryption(archive, index, ZIP_EM_AES_256, password.c_str());
  }
  if (zip_close(archive) != 0) engine::Fail("cannot write a zip: {}", zip_strerror(archive));
  return folder.Read("made.zip");
}

Files FilesIn(const std::string& folder) {
  Files files;
  for (const std::string& name : engine::ListFiles(folder, true)) files[name] = engine::ReadFile(folder + "/" + name);
  return files;
}

void ServePackage(const HttpRequest& request, Connection& connection, std::string_view package, size_t limit) {
  const auto range = request.headers.find("range");
  const bool ranged = range != request.headers.end();
  // For a package of 1000 bytes, "bytes=100-" gives start 100, a Content-Length of 900 and the
  // range 100-999/1000.
  const size_t start = ranged ? std::stoul(range->second.substr(std::strlen("bytes="))) : 0;
  connection.Send(fmt::format(
      "HTTP/1.1 {} Status\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n", ranged ? 206 : 200,
      package.size() - start,
      ranged ? fmt::format("Content-Range: bytes {}-{}/{}\r\n", start, package.size() - 1, package.size()) : ""));
  // The header has promised everything from `start` on, so a smaller `limit` looks to the client
  // like a transfer that broke off.
  if (request.method != "HEAD") connection.Send(package.substr(start, limit));
}

}  // namespace test
