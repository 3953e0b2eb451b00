#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class TextEncoding { Utf8, Utf16, Utf16BigEndian, Utf32, Utf7, Ascii };

/// The bytes of UTF-8 `text` in another encoding, without a byte-order mark. ASCII writes "?" for what it lacks.
std::string EncodeText(std::string_view text, TextEncoding encoding);
/// The UTF-8 text of `bytes`. What is ill-formed becomes U+FFFD, or "?" in ASCII.
std::string DecodeText(std::string_view bytes, TextEncoding encoding);
/// As DecodeText, but a byte-order mark is removed and overrules `encoding`.
std::string DecodeMarkedText(std::string_view bytes, TextEncoding encoding = TextEncoding::Utf8);
/// Empty for the encodings that have none.
std::string_view ByteOrderMark(TextEncoding encoding);

/// Two lower-case digits per byte.
std::string ToHex(std::string_view bytes);
/// The bytes of an even number of hexadecimal digits, in either case; none for anything else.
std::optional<std::string> FromHex(std::string_view text);
std::string ToBase64(std::string_view bytes);
/// Strict: padding is required and only white space is skipped. None for anything else.
std::optional<std::string> FromBase64(std::string_view text);
/// Escapes all but the unreserved characters of RFC 3986.
std::string PercentEncode(std::string_view text);
/// A "%" without two hexadecimal digits stays as it is.
std::string PercentDecode(std::string_view text);

}  // namespace engine
