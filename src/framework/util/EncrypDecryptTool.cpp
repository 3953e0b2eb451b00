#include "framework/util/EncrypDecryptTool.h"

#include <string_view>
#include <utility>

#include "engine/reflect/Class.h"

namespace pz::framework {
namespace {

constexpr std::pair<char, std::string_view> kTable[] = {
    {',', "QCMX"}, {'.', "QDTX"},  {':', "QCLX"}, {';', "QSMX"},
    {'"', "QDQX"}, {'\'', "QSQX"}, {'{', "QLBX"}, {'}', "QRBX"},
};

}  // namespace

std::string EncrypDecryptTool::Encryp(const std::string& text) const {
  std::string result = text;
  for (const auto& [mark, word] : kTable) {
    std::string replaced;
    for (const char c : result) {
      if (c == mark) {
        replaced += word;
      } else {
        replaced += c;
      }
    }
    result = std::move(replaced);
  }
  return result;
}

std::string EncrypDecryptTool::Decrypt(const std::string& text) const {
  std::string result = text;
  for (const auto& [mark, word] : kTable) {
    std::string restored;
    for (size_t at = 0; at < result.size();) {
      if (std::string_view(result).substr(at, word.size()) == word) {
        restored += mark;
        at += word.size();
      } else {
        restored += result[at++];
      }
    }
    result = std::move(restored);
  }
  return result;
}

void EncrypDecryptTool::Reflect(engine::Class<EncrypDecryptTool>& type) {
  type.StaticProperty("Inst", [] { return engine::Ref<EncrypDecryptTool>(EncrypDecryptTool::Inst()); })
      .Method("Encryp", &EncrypDecryptTool::Encryp)
      .Method("Decrypt", &EncrypDecryptTool::Decrypt);
}

}  // namespace pz::framework
