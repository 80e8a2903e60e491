/*
 * Turns the text naming a database into an engine, a target and a password to keep hidden, and
 * prepares texts for display. Parsing and display both rest on SplitUrl, which only notes offsets,
 * so a caller must cut from the same text it passed in. ParseDatabaseUrl keeps the password as the
 * URL spells it, and WithoutPassword later uses that copy to mask messages, so it needs a struct
 * that a parse has filled.
 */
#include "database/DatabaseUrl.h"

#include <algorithm>
#include <cctype>

namespace tq {

namespace {

constexpr const char* SQLITE_SCHEME = "sqlite:";
constexpr const char* POSTGRES_SCHEMES[] = {"postgresql://", "postgres://"};
constexpr const char* PASSWORD_KEY = "password=";

// The parts of a PostgreSQL URL that may hold a password: the user
// information before '@' in the authority, and the query's "password=".
struct CUrlParts {
    size_t UserStart = std::string::npos;  // after "://"
    // Offsets into the whole text, the end exclusive; npos means the part is absent.
    size_t PasswordStart = std::string::npos, PasswordEnd = std::string::npos;
    size_t QueryStart = std::string::npos, QueryEnd = std::string::npos;  // "password=..."
};

bool IsPostgres(const std::string& text) {
    for (const char* scheme : POSTGRES_SCHEMES) {
        // rfind from position 0 can match only at the start, so this is a case-sensitive prefix
        // test.
        if (text.rfind(scheme, 0) == 0) return true;
    }
    return false;
}

// After "scheme://" of any scheme, so a URL of an engine this program lacks
// is shown without its password too.
size_t SchemeEnd(const std::string& text) {
    const size_t at = text.find("://");
    if (at == std::string::npos || at == 0) return std::string::npos;
    for (size_t i = 0; i < at; ++i) {
        const char c = text[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') {
            return std::string::npos;
        }
    }
    return at + 3;
}

CUrlParts SplitUrl(const std::string& text) {
    CUrlParts parts;
    const size_t start = SchemeEnd(text);
    if (start == std::string::npos) return parts;
    parts.UserStart = start;
    const size_t authorityEnd = text.find_first_of("/?#", start);
    const std::string authority = text.substr(start, authorityEnd - start);
    // The last '@' ends the user information, so a raw '@' in a password stays part of it. A colon
    // after it belongs to the port.
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        const size_t colon = authority.find(':');
        if (colon != std::string::npos && colon < at) {
            parts.PasswordStart = start + colon + 1;
            parts.PasswordEnd = start + at;
        }
    }
    const size_t query = text.find('?', start);
    if (query != std::string::npos) {
        size_t p = query + 1;
        while (p < text.size()) {
            const size_t end = std::min(text.find('&', p), text.size());
            if (text.compare(p, std::char_traits<char>::length(PASSWORD_KEY), PASSWORD_KEY) == 0) {
                parts.QueryStart = p;
                parts.QueryEnd = end;
            }
            p = end + 1;
        }
    }
    return parts;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "p%40w" gives "p@w" (4 * 16 + 0 = 64). A '%' without two hex digits after it is kept as it
// stands.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An empty secret would match at every position, hence the early return. The search resumes 3
// characters on, past the "***" just written, so a secret of "*" does not match its own mask
// forever.
void ReplaceAll(std::string& text, const std::string& secret) {
    if (secret.empty()) return;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3)) {
        text.replace(at, secret.size(), "***");
    }
}

}  // namespace

bool ParseDatabaseUrl(const std::string& text, CDatabaseUrl& out, std::string& error) {
    out = CDatabaseUrl();
    const std::string sqlite(SQLITE_SCHEME);
    if (IsPostgres(text)) {
        out.Engine = EDatabaseEngine::Postgres;
        out.Target = text;
        const CUrlParts parts = SplitUrl(text);
        if (parts.PasswordStart != std::string::npos) {
            out.Password =
                text.substr(parts.PasswordStart, parts.PasswordEnd - parts.PasswordStart);
        } else if (parts.QueryStart != std::string::npos) {
            const size_t from = parts.QueryStart + std::char_traits<char>::length(PASSWORD_KEY);
            out.Password = text.substr(from, parts.QueryEnd - from);
        }
        return true;
    }
    std::string path = text;
    if (text.compare(0, sqlite.size(), sqlite) == 0) {
        path = text.substr(sqlite.size());
        // sqlite:///var/lib/x.db names the absolute path /var/lib/x.db.
        if (path.compare(0, 2, "//") == 0) path = path.substr(2);
    } else {
        const size_t colon = text.find(':');
        const size_t slash = text.find('/');
        if (colon != std::string::npos && (slash == std::string::npos || colon < slash)) {
            error = "unknown database kind '" + text.substr(0, colon) +
                    "' (sqlite:PATH or postgresql://...)";
            return false;
        }
    }
    // Reached by "sqlite:" as well as by an empty text; SQLite would take an empty name as a
    // temporary database.
    if (path.empty()) {
        error = "the database URL names no file";
        return false;
    }
    out.Engine = EDatabaseEngine::Sqlite;
    out.Target = path;
    return true;
}

std::string ShownUrl(const std::string& text) {
    const CUrlParts parts = SplitUrl(text);
    std::string shown = text;
    // The query part first: it lies after the user information.
    if (parts.QueryStart != std::string::npos) {
        size_t from = parts.QueryStart;
        size_t to = parts.QueryEnd;
        // One separator goes with the parameter: "?password=x&a=1" becomes "?a=1", and a final
        // "?password=x" vanishes whole.
        if (to < shown.size()) {
            ++to;  // its '&'
        } else if (from > 0) {
            --from;  // the '?' or '&' before it
        }
        shown.erase(from, to - from);
    }
    if (parts.PasswordStart != std::string::npos) {
        // Starts one earlier to take the colon too: "ann:pw@host" becomes "ann@host".
        shown.erase(parts.PasswordStart - 1, parts.PasswordEnd - parts.PasswordStart + 1);
    }
    return shown;
}

std::string WithoutPassword(std::string text, const CDatabaseUrl& url) {
    ReplaceAll(text, url.Password);
    ReplaceAll(text, PercentDecoded(url.Password));
    return text;
}

}  // namespace tq
