# Plays the packed sample: in a window, or as the tour. Sourced by ./run and ./test after tools/setup.sh.

# The client that plays the tour, and where the tour's logs and pictures go; tools/arm64 plays it with its
# cross-built client, behind the emulator.
tour_client=(build/release/vesk)
tour_folder=build/tour

# Starts the sample's server on loopback and waits until it is ready; its settings for the client go to $1.
start_server() {
  local settings=$1
  local log=${settings%.json}.server.log
  mkdir -p "$(dirname "$settings")"
  rm -f "$settings"
  node sample/server/main.js --settings build/sample/data/settings.json --content build/sample/server/content \
    --write-settings "$settings" >"$log" 2>&1 &
  server_pid=$!
  trap stop_server EXIT
  # Up to 30 seconds: node starts slowly on a busy machine.
  for _ in $(seq 300); do
    [[ -s $settings ]] && return 0
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "the sample's server did not start; see $log" >&2
  return 1
}

stop_server() {
  if [[ -n ${server_pid:-} ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=
}

has_display() {
  [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]
}

play_sample() {
  start_server build/run/settings.json
  build/release/vesk --data build/sample/data --persistent build/run/persistent --settings build/run/settings.json \
    --android sample/android.lua "$@" || true
  stop_server
}

# The screens that have a tour, or the one asked for.
tour_screens() {
  if (($#)); then
    [[ -f sample/scripts/tour/$1.lua ]] || { echo "there is no tour of \"$1\" (sample/scripts/tour/$1.lua)" >&2; return 2; }
    echo "$1"
  else
    find sample/scripts/tour -name '*.lua' ! -name 'Tour.lua' -printf '%f\n' | sed 's/\.lua$//' | sort
  fi
}

# tour_settings SERVER_SETTINGS SCREEN FILE: the server's settings for the client, with the tour of SCREEN and the seed
# of its random numbers: $TOUR_SEED, or 1. A tour passes whatever the seed, and plays alike with the same one.
tour_settings() {
  node -e 'const fs = require("fs"); const s = JSON.parse(fs.readFileSync(process.argv[1], "utf8"));
           s.tour = process.argv[2]; s.tourSeed = Number(process.argv[4]);
           fs.writeFileSync(process.argv[3], JSON.stringify(s));' "$@" "${TOUR_SEED:-1}"
}

# unexpected_errors LOG SCREEN: the error entries of the log that the screen's tour does not expect (the lines of
# sample/scripts/tour/SCREEN.errors).
unexpected_errors() {
  local expected=sample/scripts/tour/$2.errors
  grep -E '^error' "$1" | { [[ -f $expected ]] && grep -vFf "$expected" || cat; } || true
}

# Plays each screen headless with its injected input, for at most 3000 frames or the number in
# sample/scripts/tour/SCREEN.frames. A screen fails when its script says so, when it does not finish, or when it logs
# an error that its tour does not expect.
run_tour() {
  local screens failed=0 screen out=$tour_folder
  screens=$(tour_screens "$@") || return 2
  mkdir -p "$out"
  start_server "$out/server.json"
  for screen in $screens; do
    tour_settings "$out/server.json" "$screen" "$out/$screen.settings.json"
    rm -rf "$out/persistent-$screen" "$out/$screen.png"
    local status=0 frames=3000
    [[ -f sample/scripts/tour/$screen.frames ]] && frames=$(<"sample/scripts/tour/$screen.frames")
    "${tour_client[@]}" --data build/sample/data --persistent "$out/persistent-$screen" \
      --settings "$out/$screen.settings.json" --android sample/android.lua --headless --step 0.02 --frames "$frames" \
      --screenshot "$out/$screen.png" >"$out/$screen.log" 2>&1 || status=$?
    local unexpected
    unexpected=$(unexpected_errors "$out/$screen.log" "$screen")
    if ((status != 0)) || ! grep -q "tour: done $screen" "$out/$screen.log" || [[ -n $unexpected ]]; then
      echo "tour: $screen FAILED (exit $status); see $out/$screen.log" >&2
      [[ -n $unexpected ]] && echo "$unexpected" | head -5 >&2
      failed=1
    else
      echo "tour: $screen passed, picture in $out/$screen.png"
    fi
  done
  stop_server
  return $failed
}

# repeat_play PRESET ROUNDS: the play tour ROUNDS times in one process of the PRESET's client, which fails when what
# the clients leave behind grows from round to round. Without devices, and with frames of at least 2 ms so that the
# servers keep up; the figures of the first round, the first after the warm-up and the last are shown.
repeat_play() {
  local preset=$1 rounds=$2 out=build/tour/rounds-$1 status=0 unexpected
  mkdir -p "$out"
  start_server "$out/server.json"
  tour_settings "$out/server.json" play "$out/settings.json"
  rm -rf "$out/persistent"
  build/"$preset"/vesk --data build/sample/data --persistent "$out/persistent" --settings "$out/settings.json" \
    --android sample/android.lua --no-render --step 0.02 --pace 0.002 --rounds "$rounds" >"$out/play.log" 2>&1 ||
    status=$?
  stop_server
  unexpected=$(unexpected_errors "$out/play.log" play)
  grep -E '^info: round (1|3|'"$rounds"') of ' "$out/play.log" | sed 's/^info: /play: /'
  if ((status != 0)) || ! grep -q "nothing that the clients leave grew" "$out/play.log" || [[ -n $unexpected ]]; then
    echo "play: $rounds rounds under $preset FAILED (exit $status); see $out/play.log" >&2
    [[ -n $unexpected ]] && echo "$unexpected" | head -5 >&2
    return 1
  fi
  echo "play: $rounds rounds under $preset left nothing growing"
}

# page_key KEY SETTINGS: the Ed25519 key that signs the sample's page code, made once in KEY, and its public key
# written into SETTINGS as "pagePublicKey", which is how the client knows the packer's code. Like any game's, the
# private key stays out of the sources and goes to vesk-pack as an input; the settings carry only its public half.
page_key() {
  node -e 'const fs = require("fs"), crypto = require("crypto");
           const [key, settingsFile] = process.argv.slice(1);
           if (!fs.existsSync(key)) {
             const { privateKey } = crypto.generateKeyPairSync("ed25519");
             fs.writeFileSync(key, privateKey.export({ type: "pkcs8", format: "pem" }), { mode: 0o600 });
           }
           const publicKey = crypto.createPublicKey(fs.readFileSync(key)).export({ type: "spki", format: "der" });
           const settings = JSON.parse(fs.readFileSync(settingsFile, "utf8"));
           settings.pagePublicKey = publicKey.subarray(-32).toString("hex");
           fs.writeFileSync(settingsFile, JSON.stringify(settings, null, 2) + "\n");' "$@"
}

# Bundles each sample/pages/NAME/index.jsx with the page runtime into $1/NAME.js, which vesk-pack compiles.
bundle_pages() {
  local out=$1 entry entries
  shopt -s nullglob
  entries=(sample/pages/*/index.jsx)
  shopt -u nullglob
  ((${#entries[@]})) || return 0
  if [[ ! sample/pages/node_modules/.package-lock.json -nt sample/pages/package-lock.json ]]; then
    (cd sample/pages && npm ci --ignore-scripts --no-audit --no-fund --silent)
  fi
  mkdir -p "$out"
  for entry in "${entries[@]}"; do
    node sample/pages/build.js "$entry" "$out/$(basename "$(dirname "$entry")").js"
  done
}
