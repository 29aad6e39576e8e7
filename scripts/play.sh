#!/usr/bin/env bash
# Starts the local back-end, then the game pointing at it; stops the back-end
# when the game ends. Usage: play.sh BUILD_DIR [game options...]
set -euo pipefail
BUILD=$1; shift
DATA=${HB_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/tallowmere}
mkdir -p "$DATA/backend" "$DATA/game"
GAME="$BUILD/apps/game/game"
BACKEND="$BUILD/apps/backend/backend"
ARGS=(--data-dir "$DATA/game" --content "$(pwd)/content")
if [ -x "$BACKEND" ]; then
  LOG="$DATA/backend/backend.log"
  "$BACKEND" --port 0 --db "$DATA/backend/backend.sqlite" \
             --content "$(pwd)/backend/content" --knobs "$(pwd)/backend/knobs" \
             --settings "$(pwd)/backend/settings.json" \
             --leagues "$(pwd)/backend/leagues.json" \
             --subscriptions "$(pwd)/backend/subscriptions.json" \
             --network-games "$(pwd)/backend/network_games.json" \
             --verses "$(pwd)/backend/verses.json" \
             --store-key "$DATA/game/store_public_key.txt" \
             --events "$(pwd)/backend/game_events.json" \
             --promos "$(pwd)/backend/special_categories.json" >"$LOG" 2>&1 &
  BPID=$!
  trap 'kill $BPID 2>/dev/null || true; wait $BPID 2>/dev/null || true' EXIT
  PORT=""
  for _ in $(seq 1 100); do
    # The log may not exist yet when the back-end has only just been forked.
    PORT=$( (sed -n 's/^PORT \([0-9]*\)$/\1/p' "$LOG" 2>/dev/null || true) | head -1)
    [ -n "$PORT" ] && break
    kill -0 $BPID 2>/dev/null || { cat "$LOG" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$PORT" ] || { echo "back-end did not start" >&2; cat "$LOG" >&2; exit 1; }
  echo "back-end on http://127.0.0.1:$PORT (log: $LOG)"
  ARGS+=(--server "http://127.0.0.1:$PORT")
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  case " $* " in *" --headless "*) ;; *) ARGS+=(--headless);; esac
fi
"$GAME" "${ARGS[@]}" "$@"
