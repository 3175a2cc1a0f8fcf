#pragma once
#include <string>

namespace worvanta::os {

// A short Romanian text for an errno value ("nu exista", "discul este
// plin"), the same on every system and under every locale; never the
// system's own (English) words.
std::string errorText(int error);

}  // namespace worvanta::os
