#pragma once

namespace worvanta::pg {

// Removes from the process environment every variable that the client
// library would read in place of a setting (service names, date style and
// time zone it forwards to the server, defaults for host, password, ...).
// Some of them cannot be overridden by an explicit connection keyword.
// Changing the environment is not safe while other threads may read it, so
// each program calls this once, first thing in main, before any thread
// (Qt's included) exists; the connection itself never touches it.
void clearLibpqEnvironment();

}  // namespace worvanta::pg
