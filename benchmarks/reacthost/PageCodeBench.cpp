/*
 * Measures what a signature adds to loading precompiled page code. The grid page is compiled and
 * signed once into a file, which is then loaded through the library and through a hand-written
 * loader that checks only build, length and digest. Further timings set the signature check
 * against the bare digest, and compiling from source against the signed load.
 */
#include <quickjs.h>

#include <fmt/format.h>

#include "engine/base/Digest.h"
#include "engine/base/Encoding.h"
#include "engine/base/File.h"
#include "engine/js/CodeFile.h"
#include "engine/js/Zev.h"
#include "support/Bench.h"
#include "support/PageCode.h"

namespace {

using engine::CodeFile;

// Stands in for the globals that page code may call, so that the baseline spends no time in them.
JSValue Nothing(JSContext*, JSValueConst, int, JSValueConst*) { return JS_UNDEFINED; }

/// The load as it was before code files were signed, and as lean as the engine allows: the header's engine build,
/// length and SHA-256 checked, then the bytecode read and run in a runtime of the library's limits and globals.
int LoadBehindItsDigest(const std::string& path) {
  JSRuntime* runtime = JS_NewRuntime();
  JS_SetMaxStackSize(runtime, 2'000'000);
  JS_SetMemoryLimit(runtime, size_t{512} << 20);
  JSContext* context = JS_NewContext(runtime);
  JSValue global = JS_GetGlobalObject(context);
  for (const char* name : {"log", "reflect", "keep"}) {
    JS_SetPropertyStr(context, global, name, JS_NewCFunction(context, Nothing, name, 1));
  }
  JS_FreeValue(context, global);

  const std::string file = engine::ReadFile(path);
  const std::string_view header = std::string_view(file).substr(0, CodeFile::kHeaderSize);
  const std::string_view payload = std::string_view(file).substr(CodeFile::kHeaderSize);
  uint64_t length = 0;
  // The length is stored in header bytes 24 to 31, lowest byte first, so the loop starts from the
  // highest. Bytes 44, 1 and six zeros give 1 * 256 + 44 = 300.
  for (int i = 7; i >= 0; --i) length = (length << 8) | static_cast<uint8_t>(header[24 + i]);
  // The result is -2 when the header does not match the payload, -3 when the script throws, and 0
  // when it ran.
  int result = -2;
  if (header.starts_with(CodeFile::kMagic) && header.substr(8).starts_with(CodeFile::kEngineVersion) &&
      length == payload.size() && engine::Digest::Of(engine::Digest::Sha256, payload) == header.substr(32, 32)) {
    JSValue function =
        JS_ReadObject(context, reinterpret_cast<const uint8_t*>(payload.data()), payload.size(), JS_READ_OBJ_BYTECODE);
    // The evaluation takes over the function value, so only its result is freed here.
    JSValue value = JS_EvalFunction(context, function);
    result = JS_IsException(value) ? -3 : 0;
    JS_FreeValue(context, value);
    JSContext* jobContext = nullptr;
    // Runs the promise jobs that the script queued, so that the work they do is part of the
    // measured load.
    while (JS_ExecutePendingJob(runtime, &jobContext) > 0) {
    }
  }
  // Values are released before the context and the context before its runtime, as QuickJS
  // requires.
  JS_FreeContext(context);
  JS_FreeRuntime(runtime);
  return result;
}

}  // namespace

BENCH(reacthost, pageCode) {
  const bench::Client client(test::TrustPageCode);
  const std::string page = client.data.Write("grid/code", test::PageCode(engine::ReadFile(VESK_GRID_PAGE), "grid.js"));
  int signedResult = 0, digestResult = 0;
  const bench::Pair load = bench::TimeBoth(
      [&] {
        // A fresh runtime for each run, as in the baseline, so both sides pay for setting up and
        // tearing down.
        zev::InitRuntime();
        signedResult = zev::LoadApplicationScriptBytecode(page.c_str());
        zev::FreeRuntime();
      },
      [&] { digestResult = LoadBehindItsDigest(page); }, 31);
  // A load that fails early would look fast, so a nonzero result from either side is printed
  // beside the figures.
  if (signedResult != 0 || digestResult != 0)
    fmt::print("  error: the grid page loaded with {} and {}\n", signedResult, digestResult);
  bench::Report("loading the grid page's code, its signature checked", load, "s",
                "read and run behind its length and SHA-256 alone, as before signing", bench::AtMost(1.2));

  // What the signature adds to the check itself.
  const std::string file = engine::ReadFile(page);
  const std::string publicKey = test::PageKey().PublicKey();
  const bench::Pair check =
      bench::TimeBoth([&] { bench::Keep(CodeFile::Payload(file, publicKey).has_value()); },
                      [&] {
                        // The same digest comparison as in the baseline loader, with the stored
                        // SHA-256 in bytes 32 to 63, but without running the code.
                        const std::string_view payload = std::string_view(file).substr(CodeFile::kHeaderSize);
                        bench::Keep(engine::Digest::Of(engine::Digest::Sha256, payload) == file.substr(32, 32));
                      });
  bench::Show("checking its code file with the signature", check, "s", "its SHA-256 alone");

  // What a client that took pages as source would pay on each open without a cache of its own.
  const std::string source = engine::ReadFile(VESK_GRID_PAGE);
  // The source is read beforehand, so the time covers compiling and making the code file, not the
  // disk.
  const double compile =
      bench::Time([&] { bench::Keep(CodeFile::Compile(source, "grid.js", test::PageKey()).size()); });
  bench::Show("compiling the grid page from source", {compile, load.figure}, "s", "loading its signed code");
}
