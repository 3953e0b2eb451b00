#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/base/Signature.h"

namespace pack {

/// The contents of files, by their paths within a folder.
using Files = std::map<std::string, std::string>;

struct Packed {
  /// What is installed: the client's data folder.
  Files data;
  /// What the content server holds: every bundle, below "res/".
  Files server;
};

/// Packs a source folder; see docs/content-formats.md. It loads every asset, so a client must be running.
/// Scripts are enciphered unless the key is empty; page packages go to `pagesFolder`, their code signed with
/// `pageKey`, without which a page script is a fault. Throws with one line for each fault, naming the file and the
/// key.
Packed Pack(const std::string& sourceFolder, const std::string& scriptKey = {},
            const std::string& pagesFolder = "pages", const std::optional<engine::SigningKey>& pageKey = std::nullopt);

/// The private key that signs page code, from its PEM file, checked against the public key that the client will
/// hold: `publicKeySetting`, the setting "pagePublicKey" of the settings packed with it. Throws naming the file or
/// the setting, never quoting a key.
engine::SigningKey ReadPageKey(const std::string& file, const std::string& publicKeySetting);

/// Writes the files whose contents differ, making their folders.
void WriteFiles(const std::string& folder, const Files& files);
/// Brings a data folder up to date. What the index of an earlier run lists and `files` lack is removed.
void WriteDataFolder(const std::string& folder, const Files& files);

}  // namespace pack
