# Shared by ./run, ./test and ./bench, which source it from the root of the repository.

# Installs the Debian packages of tools/packages.txt that are missing.
install_packages() {
  local wanted missing=() installed package sudo=()
  mapfile -t wanted <tools/packages.txt
  command -v node >/dev/null || wanted+=(nodejs)
  # npm fetches the JavaScript engine's sources and the page packages.
  command -v npm >/dev/null || wanted+=(npm)
  if ! command -v dpkg-query >/dev/null; then
    echo "This is not Debian; it needs the equivalents of: ${wanted[*]}" >&2
    return
  fi
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n')
  for package in "${wanted[@]}"; do
    grep -qxF "installed $package" <<<"$installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  echo "Installing: ${missing[*]}"
  ((EUID == 0)) || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  install_packages
  [[ -f build/$preset/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING
  cmake --build "build/$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target all "$@"
}

# Paints and packs the sample into build/sample: data/ for the client, server/content/ for its content server. With
# the packer of the preset that is given, by default release.
pack_sample() {
  local out=build/sample pack=build/${1:-release}/vesk-pack
  rm -rf "$out/source"
  mkdir -p "$out/source"
  cp -r sample/pack.json sample/settings.json sample/content sample/files sample/scripts "$out/source/"
  node sample/art/main.js "$out/source/content" >/dev/null
  bundle_pages "$out/source/pages"
  page_key "$out/page-key.pem" "$out/source/settings.json"
  "$pack" "$out/source" --data "$out/data" --server "$out/server/content" --page-key "$out/page-key.pem"
  # A picture that pages download from the content server.
  mkdir -p "$out/server/content/pictures"
  cp "$out/source/content/art/Winter.png" "$out/server/content/pictures/winter.png"
  # The update that the content server offers: the changed scripts, packed as the game's own, and a new picture.
  rm -rf "$out/patch"
  mkdir -p "$out/patch/source/content"
  cp -r sample/patch/scripts sample/settings.json "$out/patch/source/"
  "$pack" "$out/patch/source" --data "$out/patch/data" >/dev/null
  node sample/art/patch.js "$out/patch/data/LuaScripts" "$out/server/content" >/dev/null
}
