# What the window benches share (bench-idle.sh, bench-memory.sh,
# bench-startup.sh source it); not run by itself.

# The median of the numbers on stdin, one a line.
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Starts a virtual display of a phone's shape on DISPLAY (":96") and waits
# until it takes clients; its process in xvfb_pid.
start_xvfb() {
  Xvfb "$1" -screen 0 720x1280x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${1#:}" ] && break; sleep 0.1; done
}
