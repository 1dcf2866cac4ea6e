# What the windowed cost scripts share: a display (Xvfb unless DISPLAY names one), a work folder,
# and the floor program running beside the measured one. Source it after setting BUILD and
# FLOOR_RENDERER; it sets DISPLAY and work, and cleans up at exit.
own_display=""
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=":$((90 + RANDOM % 100))"
    Xvfb "$DISPLAY" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    own_display=$!
    # A busy machine may take a while to bring the server up: wait for its socket.
    for _ in $(seq 50); do
        [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
        sleep 0.2
    done
    sleep 0.5
fi
work=$(mktemp -d)
floor=""
cleanup() {
    [ -n "$floor" ] && kill "$floor" 2>/dev/null || true
    [ -n "$own_display" ] && kill "$own_display" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the floor program; its report goes to $work/floor when stop_floor ends it.
start_floor() {
    local args=(--seconds 100000)
    [ -n "${FLOOR_RENDERER:-}" ] && args+=(--renderer "$FLOOR_RENDERER")
    "$BUILD/bench/nuberuka_window_floor" "${args[@]}" >"$work/floor" &
    floor=$!
}
stop_floor() {
    kill -TERM "$floor"
    wait "$floor" || true
    floor=""
}
