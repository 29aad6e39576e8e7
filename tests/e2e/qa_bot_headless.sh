#!/bin/sh
# One title played headless by the QA bot from its first lobby.
#   qa_bot_headless.sh GAME CONTENT WORKDIR TITLE MODE
# MODE "listed": the device is on a copy of the packaged test-device list; the
#   run must press controls of the lobby, log breadcrumb-worthy presses and end
#   without a crash. "ordinary": the packaged list as it is; the run must log
#   the gate's line, start the title and press nothing.
set -u
game=$1 content=$2 work=$3 title=$4 mode=$5
rm -rf "$work"
mkdir -p "$work/data"
cp -r "$content" "$work/content"
# A fixed device id, so the list can name it.
cat > "$work/data/device.json" <<EOF
{"device_id": "0a1b2c3d4e5f6071", "advertising_id": "6b1f0f64-2f4b-4c36-9b0e-3c1d7c1a2b44"}
EOF
if [ "$mode" = listed ]; then
  cat > "$work/content/data/Company_Devices.json" <<EOF
{"allowedAddresses": [], "allowedIDFAs": [], "allowedDeviceId": [],
 "deviceIds": [{"id": "an-0a1b2c3d4e5f6071", "description": "qa bot run"}], "lowEndDevices": []}
EOF
fi
out=$("$game" --headless --frames 1800 --title "$title" --content "$work/content" --data-dir "$work/data" \
      --qa-bot --qa-bot-time-scale 2 --screenshot "$work/end.png" 2>&1)
code=$?
echo "$out"
fail() { echo "qa_bot_headless: $title ($mode): $1" >&2; exit 1; }
[ $code -eq 0 ] || fail "exit code $code"
echo "$out" | grep -q startApp || fail "the title did not start"
if [ "$mode" = listed ]; then
  echo "$out" | grep -q "not a test device" && fail "the listed device was taken as an ordinary one"
  echo "$out" | grep -q "OnClick:" || fail "the bot pressed nothing"
  # The lobby's screen canvas is "Canvas" at the top of its scene.
  echo "$out" | grep -q "OnClick:</color> /Canvas/" || fail "the bot pressed nothing of the lobby"
  echo "$out" | grep "OnClick:" | grep -q "DebugConsoleRoot" && fail "the bot pressed the debug console"
else
  echo "$out" | grep -q "\[AUTOPILOT\]: not a test device" || fail "no gate line"
  echo "$out" | grep -q "OnClick:" && fail "the bot ran on an ordinary device"
fi
exit 0
