/*
 * Turns an errno-style code into a short Romanian phrase that ends messages such as "Fisierul ...
 * nu poate fi citit:". Related codes share a phrase, and codes that not every system defines are
 * compiled only where they exist. Any code without a case is reported with its number.
 */
#include "os/error_text.h"

#include <cerrno>
#include <string>

namespace worvanta::os {

// The program's own words: the system's texts are English on every
// workstation (and the C library's would follow the locale).
std::string errorText(int error) {
    switch (error) {
        // Each phrase reads as the end of a sentence that already names the file.
        case ENOENT:
            return "nu exista";
        case EACCES:
        case EPERM:
            return "accesul este interzis";
        case EISDIR:
            return "este un folder";
        case ENOTDIR:
            return "o parte a caii nu este un folder";
        case ENOSPC:
            return "discul este plin";
#ifdef EDQUOT
        case EDQUOT:
            return "spatiul alocat utilizatorului pe disc este plin";
#endif
        case EROFS:
            return "discul permite doar citirea";
        case ENAMETOOLONG:
            return "numele este prea lung";
#ifdef ELOOP
        case ELOOP:
            return "prea multe legaturi simbolice una dupa alta";
#endif
        case EEXIST:
            return "exista deja";
        case ENOTEMPTY:
            return "folderul nu este gol";
        // EBUSY and ETXTBSY both mean another program is using the file.
        case EBUSY:
#ifdef ETXTBSY
        case ETXTBSY:
#endif
            return "este folosit de alt program";
        case EMFILE:
        case ENFILE:
            return "sunt deschise prea multe fisiere";
        case EFBIG:
            return "fisierul este prea mare";
        case EINVAL:
            return "numele nu este valid";
        case ENXIO:
        case ENODEV:
            return "dispozitivul nu exista";
        case EIO:
            return "eroare de citire sau scriere pe disc";
        default:
            // A code with no case, say 9999, gives "eroare de sistem 9999".
            return "eroare de sistem " + std::to_string(error);
    }
}

}  // namespace worvanta::os
