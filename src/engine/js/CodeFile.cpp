/*
 * Builds and checks signed bytecode files. Compile turns source into QuickJS bytecode inside a
 * short-lived runtime, then puts a header in front that ends in a signature. Payload walks the
 * same layout in reverse and hands back the bytecode only when each header field agrees. Both take
 * the version bytes from one helper, so writer and checker cannot drift apart.
 */
#include "engine/js/CodeFile.h"

#include <quickjs.h>

#include <cstring>
#include <memory>

#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/base/Signature.h"

namespace engine {
namespace {

constexpr size_t kVersionSize = 16;
constexpr size_t kLengthAt = 8 + kVersionSize;
// The length sits at 8 + 16 = 24 and the digest at 24 + 8 = 32, so its 32 bytes end at 64, where
// the signature starts.
constexpr size_t kDigestAt = kLengthAt + 8;
static_assert(CodeFile::kHeaderSize == CodeFile::kSignedSize + SigningKey::kSignatureSize);

std::string VersionField() {
  // The version may have at most 16 characters: a longer one would grow the field and shift every
  // offset after it.
  std::string field(kVersionSize, '\0');
  field.replace(0, CodeFile::kEngineVersion.size(), CodeFile::kEngineVersion);
  return field;
}

/// The message and stack of the pending exception, which it clears.
std::string TakeException(JSContext* context) {
  JSValue exception = JS_GetException(context);
  const char* text = JS_ToCString(context, exception);
  // Converting the exception to text can itself fail and give null.
  std::string message = text ? text : "unknown error";
  JS_FreeCString(context, text);
  JSValue stack = JS_GetPropertyStr(context, exception, "stack");
  if (JS_IsString(stack)) {
    const char* trace = JS_ToCString(context, stack);
    if (trace && *trace) message += std::string("\n") + trace;
    JS_FreeCString(context, trace);
  }
  JS_FreeValue(context, stack);
  JS_FreeValue(context, exception);
  return message;
}

}  // namespace

std::string CodeFile::Compile(std::string_view source, const std::string& fileName, const SigningKey& key) {
  // Declared before the context so that it is destroyed after it, also when Fail throws.
  const std::unique_ptr<JSRuntime, void (*)(JSRuntime*)> runtime(JS_NewRuntime(), JS_FreeRuntime);
  const std::unique_ptr<JSContext, void (*)(JSContext*)> context(JS_NewContext(runtime.get()), JS_FreeContext);
  // The engine reads one byte past the text, so it must end in NUL.
  const std::string text(source);
  JSValue compiled = JS_Eval(context.get(), text.c_str(), text.size(), fileName.c_str(),
                             JS_EVAL_TYPE_GLOBAL | JS_EVAL_FLAG_COMPILE_ONLY);
  if (JS_IsException(compiled)) Fail("{}: {}", fileName, TakeException(context.get()));
  size_t size = 0;
  uint8_t* bytes = JS_WriteObject(context.get(), &size, compiled, JS_WRITE_OBJ_BYTECODE);
  JS_FreeValue(context.get(), compiled);
  if (!bytes) Fail("{}: the engine could not write its bytecode", fileName);
  const std::string payload(reinterpret_cast<const char*>(bytes), size);
  js_free(context.get(), bytes);

  std::string file(kMagic);
  file += VersionField();
  // Low byte first: a payload of 300 bytes (0x12c) starts 2c 01, then six zeros.
  for (int shift = 0; shift < 64; shift += 8) file += static_cast<char>((uint64_t{payload.size()} >> shift) & 0xff);
  file += Digest::Of(Digest::Sha256, payload);
  // At this point the string holds exactly the kSignedSize bytes that Payload verifies.
  file += key.Sign(file);
  return file + payload;
}

std::optional<std::string_view> CodeFile::Payload(std::string_view file, std::string_view publicKey) {
  if (file.size() < kHeaderSize || file.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  if (file.substr(kMagic.size(), kVersionSize) != VersionField()) return std::nullopt;
  uint64_t length = 0;
  for (int i = 7; i >= 0; --i) length = (length << 8) | static_cast<uint8_t>(file[kLengthAt + i]);
  const std::string_view payload = file.substr(kHeaderSize);
  if (length != payload.size()) return std::nullopt;
  if (!VerifySignature(publicKey, file.substr(0, kSignedSize), file.substr(kSignedSize, SigningKey::kSignatureSize))) {
    return std::nullopt;
  }
  if (Digest::Of(Digest::Sha256, payload) != file.substr(kDigestAt, 32)) return std::nullopt;
  // A view into the caller's `file`, which must outlive it.
  return payload;
}

}  // namespace engine
