/*
 * Keeps a per-folder record of solver runs, one tab-separated line per solver file, and supplies
 * the hashing and mark-line helpers used to prove a part is the program's. store rewrites the
 * whole record under an exclusive lock on the folder, keeping every other path's line and
 * appending the given entry. find reads the record without that lock. Paths pass through
 * canonicalPath on both sides so their keys compare equal. sha256 hashes bytes exactly as written;
 * linesHash hashes lines with their line ends and trailing blanks evened out. newId, markLine,
 * markId and isMarkCut make and recognize the mark line.
 */
#include "functions/SolverRunRecord.h"

#include "common/text/FileSystemCalls.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace SolverRunRecord {

namespace {

// With no hook set, each step of the record's replacement gets 0.
std::function<int(const char *)> &failureHook() {
    static std::function<int(const char *)> hook;
    return hook;
}

// Added one per round in compress, K[i] in round i.
constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
    0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
    0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
    0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
    0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2};

// Called only with shifts from 2 to 25, so 32 - n stays a valid shift.
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

class Sha256 {
public:
    // Bytes gather in block; each time 64 are held they are compressed and filled restarts at 0.
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            block[filled++] = static_cast<unsigned char>(c);
            if (filled == 64)
                compress();
        }
        length += bytes.size();
    }
    // Pads as SHA-256 does: a 0x80 byte, zeros until 56 bytes of the block are filled, then the
    // message's bit length as 8 big-endian bytes. The padding's own add calls grow length, so it
    // is put back afterwards.
    std::string hex() {
        const std::uint64_t bits = length * 8;
        const std::size_t total = length;
        add(std::string_view("\x80", 1));
        while (filled != 56)
            add(std::string_view("\0", 1));
        std::string tail(8, '\0');
        for (int i = 0; i < 8; ++i)
            tail[std::size_t(i)] = char((bits >> (56 - 8 * i)) & 0xff);
        add(tail);
        length = total;
        std::string result;
        char digits[9];
        for (const std::uint32_t word : h) {
            std::snprintf(digits, sizeof digits, "%08x", word);
            result += digits;
        }
        return result;
    }

private:
    // Expands the block's 16 big-endian words to 64, then runs 64 rounds on copies of h and adds
    // them back into h.
    void compress() {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t(block[4 * i]) << 24 | std::uint32_t(block[4 * i + 1]) << 16 |
                   std::uint32_t(block[4 * i + 2]) << 8 | std::uint32_t(block[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], hh = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = hh + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[std::size_t(i)] + w[i];
            const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            hh = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += hh;
        filled = 0;
    }

    std::array<std::uint32_t, 8> h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    unsigned char block[64] = {};
    std::size_t filled = 0;
    std::uint64_t length = 0;
};

// Upper case only, matching the digits newId writes, so an id typed in lower case is not a mark.
bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Each line must hold three tabs: id, part and before precede them, and the rest is the path. A
// line with fewer tabs, or with an empty path, is dropped.
std::vector<Entry> parse(const std::string &text) {
    std::vector<Entry> entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        Entry entry;
        std::size_t at = 0;
        std::string *fields[] = {&entry.id, &entry.part, &entry.before};
        bool whole = true;
        for (std::string *field : fields) {
            const std::size_t tab = line.find('\t', at);
            if (tab == std::string::npos) {
                whole = false;
                break;
            }
            *field = line.substr(at, tab - at);
            at = tab + 1;
        }
        // After a short line at can pass the line's end; min keeps substr in range.
        entry.path = line.substr(std::min(at, line.size()));
        if (whole && !entry.path.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string recordPath(const std::string &folder) { return folder + "/" + std::string(FileName); }

std::string readAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string sha256(std::string_view bytes) {
    Sha256 hash;
    hash.add(bytes);
    return hash.hex();
}

// A line end is CR LF, LF or a lone CR. Each line loses its trailing blanks and tabs and is hashed
// with a single "\n", so a last line without a line end hashes like one with it. Example: "a
// \r\nb" hashes as "a\nb\n".
std::string linesHash(std::string_view lines) {
    Sha256 hash;
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = lines.size();
        std::string_view line = lines.substr(at, end - at);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        hash.add(line);
        hash.add("\n");
        // Step past CR LF as one line end, past any other single byte otherwise.
        at = end + (end + 1 < lines.size() && lines[end] == '\r' && lines[end + 1] == '\n' ? 2 : 1);
    }
    return hash.hex();
}

// A fresh random_device draw for each of the IdLength upper-case hex digits.
std::string newId() {
    std::random_device device;
    std::uniform_int_distribution<unsigned> digit(0, 15);
    std::string id;
    for (std::size_t k = 0; k < IdLength; ++k)
        id += "0123456789ABCDEF"[digit(device)];
    return id;
}

std::string markLine(std::string_view id) { return std::string(MarkWord) + " " + std::string(id); }

// Trailing blanks are ignored, but the line must be exactly MarkWord, one space and IdLength
// upper-case hex digits. Anything else yields an empty string, meaning no mark.
std::string markId(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (line.size() != MarkWord.size() + 1 + IdLength || !line.starts_with(MarkWord) || line[MarkWord.size()] != ' ')
        return {};
    const std::string_view id = line.substr(MarkWord.size() + 1);
    for (const char c : id)
        if (!isHexDigit(c))
            return {};
    return std::string(id);
}

// True for a nonempty beginning of a mark line that is shorter than a whole one: a prefix of
// MarkWord and its space, or MarkWord, the space and fewer than IdLength hex digits. A whole mark
// line is not a cut.
bool isMarkCut(std::string_view line) {
    const std::string whole = std::string(MarkWord) + " ";
    if (line.empty() || line.size() >= whole.size() + IdLength)
        return false;
    if (line.size() <= whole.size())
        return whole.starts_with(line);
    if (!line.starts_with(whole))
        return false;
    for (const char c : line.substr(whole.size()))
        if (!isHexDigit(c))
            return false;
    return true;
}

// If absolute fails, the path comes back unchanged. If weakly_canonical fails, the lexically
// normalized absolute path is used.
std::string canonicalPath(const std::string &path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return path;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal().string() : canonical.string();
}

// Every matching line overwrites found, so with duplicates the last one wins.
std::optional<Entry> find(const std::string &folder, const std::string &path) {
    const std::string key = canonicalPath(path);
    std::optional<Entry> found;
    for (Entry &entry : parse(readAll(recordPath(folder))))
        if (entry.path == key)
            found = std::move(entry);
    return found;
}

int store(const std::string &folder, const Entry &given) {
    Entry entry = given;
    entry.path = canonicalPath(entry.path);
    // A path the record's lines cannot carry is never recorded: its parts then stay the user's.
    if (entry.path.find_first_of("\r\n") != std::string::npos)
        return EINVAL;
    // Two runs at once (two files, or the workbench and a console) each put their own line: the read
    // and the replace are made under the folder's lock.
    const int lock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock < 0)
        return errno;
    // flock is retried only while a signal interrupts it.
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    std::string text;
    // The record is read again under the lock, so the other paths' lines come from the latest
    // state. A run's older line for this path is dropped, keeping one line per path.
    for (const Entry &other : parse(readAll(recordPath(folder))))
        if (other.path != entry.path)
            text += other.id + "\t" + other.part + "\t" + other.before + "\t" + other.path + "\n";
    text += entry.id + "\t" + entry.part + "\t" + entry.before + "\t" + entry.path + "\n";
    // The hook is called with each step name prefixed "record ", and its return value goes to
    // replaceWhole.
    const int error = FileSystemCalls::replaceWhole(recordPath(folder), text, [](const char *step) {
        const std::string name = std::string("record ") + step;
        return failureHook() ? failureHook()(name.c_str()) : 0;
    });
    ::close(lock);
    return error;
}

void setFailureHook(std::function<int(const char *step)> hook) { failureHook() = std::move(hook); }

} // namespace SolverRunRecord
