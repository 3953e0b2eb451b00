/*
 * Exposes a text file's raw bytes to reflection, read-only, together with the text that Text()
 * decodes afresh on each call.
 */
#include "engine/content/TextAsset.h"

#include "engine/base/Encoding.h"
#include "engine/reflect/Class.h"

namespace engine {

void TextAsset::Reflect(Class<TextAsset>& type) {
  type.Field("bytes", &TextAsset::bytes)
      .ReadOnly()
      .Property("text", &TextAsset::Text)
      .Method("ToString", &TextAsset::Text);
}

std::string TextAsset::Text() const { return DecodeMarkedText(bytes); }

}  // namespace engine
