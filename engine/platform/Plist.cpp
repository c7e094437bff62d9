// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/Plist.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <pugixml.hpp>

#include "engine/base/Decimal.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Internal failure; turned into a log line and a null Value at the public entry.
struct Reject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Just the four characters XML itself counts as white space, compared directly so that the C
// locale has no say, as it would with std::isspace.
bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// An empty string counts as blank too, since the loop then finds nothing to object to.
bool isBlank(const char* s) {
    for (; *s; ++s)
        if (!isXmlSpace(*s)) return false;
    return true;
}

// For " 42\n" b stops at 1 and e at 3, which gives "42". When the text is all white space b runs
// up to e, the second loop does nothing and the result is empty.
std::string trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isXmlSpace(s[b])) ++b;
    while (e > b && isXmlSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// CDATA counts as text, so a container holding a CDATA section with content is refused just like
// one holding bare characters.
bool isText(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

// Refuses what plain XML parsing lets through but no plist may carry before
// the markup: a binary or ASCII plist and anything over the size cap.
void checkEnvelope(const std::string& bytes) {
    // The cap itself is allowed: 33554432 bytes pass, one more is refused.
    if (bytes.size() > kPlistMaxBytes) throw Reject("file is larger than " + std::to_string(kPlistMaxBytes) + " bytes");
    // compare() clips the count to the string's length, so an input shorter than six bytes simply
    // differs; nothing is read past the end.
    if (bytes.compare(0, 6, "bplist") == 0) throw Reject("binary property lists are not supported");
    // The UTF-8 byte order mark is stepped over just to find the first significant byte; the
    // parser still gets the bytes unchanged.
    std::size_t i = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < bytes.size() && isXmlSpace(bytes[i])) ++i;
    if (i == bytes.size()) throw Reject("file is empty");
    if (bytes[i] == '{' || bytes[i] == '(') throw Reject("old-style ASCII property lists are not supported");
}

// Walks the parsed tree recursively: readObject picks a reader by element name, and readDict and
// readArray call it again for their children with depth + 1. A fault anywhere throws Reject, which
// abandons the whole walk, so no partial tree gets out. The element count and the warnings build
// up over the walk, so each document needs a fresh Reader.
class Reader {
public:
    Value readDocument(const pugi::xml_document& doc) {
        pugi::xml_node root;
        for (pugi::xml_node n : doc.children()) {
            if (n.type() == pugi::node_doctype) {
                // An internal subset is where entities are declared; nothing a
                // plist needs lives there.
                if (std::strchr(n.value(), '[')) throw Reject("DOCTYPE with an internal subset is not allowed");
            } else if (n.type() == pugi::node_element) {
                // A second top-level element is refused whatever its name, before the name of the
                // first is looked at.
                if (root) throw Reject("more than one root element");
                root = n;
            } else if (isText(n) && !isBlank(n.value())) {
                throw Reject("text outside the root element");
            }
        }
        if (!root) throw Reject("no root element");
        if (std::strcmp(root.name(), "plist") != 0)
            throw Reject(std::string("root element is <") + root.name() + ">, not <plist>");
        // The object inside <plist> is level 1; the <plist> wrapper counts neither as a level nor
        // as an element. An array holding one <true/> therefore reaches depth 2 and an element
        // count of 2.
        return readObject(singleObject(root), 1);
    }

    // The reference is good while the Reader lives, and the list is complete once readDocument has
    // returned.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::size_t elements_ = 0;
    std::vector<std::string> warnings_;

    pugi::xml_node singleObject(pugi::xml_node plist) {
        pugi::xml_node object;
        for (pugi::xml_node n : plist.children()) {
            checkNotText(n, "plist");
            if (n.type() != pugi::node_element) continue;
            if (object) throw Reject("<plist> holds more than one object");
            object = n;
        }
        if (!object) throw Reject("<plist> holds no object");
        return object;
    }

    // Called for each object and for each <key>, so a dict with three scalar entries costs seven.
    // The count goes up before the test: element 1048576 still passes and the next one is refused.
    void countElement() {
        if (++elements_ > kPlistMaxElements)
            throw Reject("more than " + std::to_string(kPlistMaxElements) + " elements");
    }

    // The container readers call this on each child, because the parser is told to keep
    // white-space text nodes: indentation has to pass while real characters are refused.
    static void checkNotText(pugi::xml_node n, const char* parent) {
        if (isText(n) && !isBlank(n.value())) throw Reject(std::string("text inside <") + parent + ">");
    }

    Value readObject(pugi::xml_node n, std::size_t depth) {
        // Tested on entry, before any further recursion, so the limit also bounds stack use.
        // Scalars count as a level: a value at depth 64 is read, one at depth 65 is refused.
        if (depth > kPlistMaxDepth) throw Reject("nesting deeper than " + std::to_string(kPlistMaxDepth));
        countElement();
        const std::string name = n.name();
        if (name == "dict") return readDict(n, depth);
        if (name == "array") return readArray(n, depth);
        // A string keeps its surrounding spaces, unlike numbers and dates, which are trimmed
        // before they are read.
        if (name == "string") return Value(textOf(n));
        if (name == "integer") return readInteger(textOf(n));
        if (name == "real") return readReal(textOf(n));
        if (name == "true" || name == "false") {
            // <true></true> and <true> </true> are accepted as well as <true/>; text such as
            // <true>1</true> is refused here, and a child element already in textOf.
            if (!trimmed(textOf(n)).empty()) throw Reject("<" + name + "/> must be empty");
            return Value(name == "true");
        }
        if (name == "data") return readData(textOf(n));
        if (name == "date") return readDate(trimmed(textOf(n)));
        // readDict consumes its keys itself and hands none to readObject, so a <key> that arrives
        // here sits in an array or directly under <plist>.
        if (name == "key") throw Reject("<key> outside a dict");
        throw Reject("unknown element <" + name + ">");
    }

    Value readDict(pugi::xml_node n, std::size_t depth) {
        ValueMap map;
        std::string key;
        // A separate flag rather than key.empty(), because an empty <key/> is a valid key and
        // still needs its value.
        bool haveKey = false;
        for (pugi::xml_node c : n.children()) {
            checkNotText(c, "dict");
            if (c.type() != pugi::node_element) continue;
            const bool isKey = std::strcmp(c.name(), "key") == 0;
            if (!haveKey) {
                if (!isKey) throw Reject(std::string("<") + c.name() + "> in a dict where a <key> belongs");
                countElement();
                // Keys are taken untrimmed, so " a" and "a" are two different entries.
                key = textOf(c);
                haveKey = true;
                continue;
            }
            if (isKey) throw Reject("key \"" + key + "\" has no value");
            // The value is read completely before the map is touched. With a=1 followed by a=2 the
            // second call finds the key present, replaces 1 with 2 and reports inserted as false,
            // which leads to the warning. The key is passed as an lvalue, so its text is still
            // there for the message.
            auto [it, inserted] = map.insert_or_assign(key, readObject(c, depth + 1));
            if (!inserted) warnings_.push_back("duplicate key \"" + key + "\", the last value is kept");
            haveKey = false;
        }
        // Catches a dict that ends right after a <key>; inside the loop a missing value shows only
        // when another <key> follows. An empty dict passes and gives an empty map.
        if (haveKey) throw Reject("key \"" + key + "\" has no value");
        return Value(std::move(map));
    }

    Value readArray(pugi::xml_node n, std::size_t depth) {
        ValueVector items;
        for (pugi::xml_node c : n.children()) {
            checkNotText(c, "array");
            if (c.type() == pugi::node_element) items.push_back(readObject(c, depth + 1));
        }
        return Value(std::move(items));
    }

    // Character data of a leaf element (several pieces when CDATA sections or
    // comments split it); a child element is an error.
    static std::string textOf(pugi::xml_node n) {
        // The pieces are joined in document order with nothing between them: ab, then a CDATA
        // section with c, then d, give "abcd".
        std::string text;
        for (pugi::xml_node c : n.children()) {
            if (c.type() == pugi::node_element) throw Reject(std::string("element inside <") + n.name() + ">");
            if (isText(c)) text += c.value();
        }
        return text;
    }

    // One optional sign, then a digit (or the point of a real). This keeps
    // from_chars from accepting "inf", "nan" or a second sign.
    static bool startsAsNumber(const std::string& s, bool real) {
        // The index is 1 when there is a sign and 0 otherwise. A lone "-" leaves no character to
        // test and fails, "+-5" fails on its second sign, and "-.5" passes for a real but not for
        // an integer.
        std::size_t i = !s.empty() && (s[0] == '+' || s[0] == '-');
        return i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (real && s[i] == '.'));
    }

    static Value readInteger(const std::string& raw) {
        std::string s = trimmed(raw);
        if (!startsAsNumber(s, false)) throw Reject("bad integer \"" + s + "\"");
        // from_chars understands a leading minus but not a plus, so a plus is stepped over.
        // Reading s[0] is fine because startsAsNumber has already refused an empty string.
        const char* b = s.data() + (s[0] == '+');
        const char* e = s.data() + s.size();
        std::int64_t v = 0;
        auto [p, ec] = std::from_chars(b, e, v);
        if (ec == std::errc::result_out_of_range) throw Reject("integer \"" + s + "\" does not fit 64 bits");
        // Parsing must use up the whole text: "12ab" stops at the a and "0x1F" stops at the x
        // after reading 0, so both are refused.
        if (ec != std::errc() || p != e) throw Reject("bad integer \"" + s + "\"");
        return Value(v);
    }

    static Value readReal(const std::string& raw) {
        std::string s = trimmed(raw);
        if (!startsAsNumber(s, true)) throw Reject("bad real \"" + s + "\"");
        const char* b = s.data() + (s[0] == '+');
        const char* e = s.data() + s.size();
        const std::optional<double> v = parseDecimal(b, e);
        if (!v) throw Reject("bad real \"" + s + "\"");
        return Value(*v);
    }

    // Collects six bits per symbol in acc and emits a byte whenever eight are there. For "TWE=": T
    // (19) and W (22) make 1238 in 12 bits, which emits 77 and leaves 6 in four bits; E (4) makes
    // 388 in 10 bits, which emits 97.
    static Value readData(const std::string& text) {
        static constexpr auto decode = [](char c) -> int {
            if (c >= 'A' && c <= 'Z') return c - 'A';
            if (c >= 'a' && c <= 'z') return c - 'a' + 26;
            if (c >= '0' && c <= '9') return c - '0' + 52;
            if (c == '+') return 62;
            if (c == '/') return 63;
            return -1;
        };
        ValueBytes out;
        out.reserve(text.size() / 4 * 3);
        std::uint32_t acc = 0;
        // The size cap in checkEnvelope keeps these counters far below the range of int.
        int bits = 0, symbols = 0, padding = 0;
        for (char c : text) {
            if (isXmlSpace(c)) continue;
            if (c == '=') {
                ++padding;
                ++symbols;
                continue;
            }
            int d = decode(c);
            // Once a padding sign was seen, any further symbol is refused, so padding can stand
            // only at the end.
            if (d < 0 || padding) throw Reject("bad base64 in <data>");
            ++symbols;
            acc = (acc << 6) | static_cast<std::uint32_t>(d);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<std::uint8_t>(acc >> bits));
                // Keeps just the bits not yet emitted, so acc holds at most 12 bits at any time
                // and never overflows.
                acc &= (1u << bits) - 1;
            }
        }
        // Unpadded input is accepted; padding, when present, must complete the
        // last group, and a lone sextet never encodes a byte.
        const int dataSymbols = symbols - padding;
        // "TQ" and "TQ==" both pass; "TQ=" fails because three symbols do not fill a group, and a
        // lone "T" fails because it carries six bits.
        if (padding > 2 || dataSymbols % 4 == 1 || (padding && symbols % 4 != 0)) throw Reject("bad base64 in <data>");
        return Value(std::move(out));
    }

    // YYYY-MM-DDTHH:MM:SSZ, trailing units optional.
    static Value readDate(const std::string& s) {
        static constexpr const char* pattern = "dddd-dd-ddTdd:dd:dd";
        // The lengths at which a date may end: after the year, month, day, hour, minute or second.
        // "2024-05-01" is 10 long and "2024-05-01T12" is 13. Matching one of them also keeps the
        // loop below inside the 19 characters of the pattern.
        static constexpr std::size_t cuts[] = {4, 7, 10, 13, 16, 19};
        std::size_t n = s.size();
        // The Z is left out of the comparison only; Value::date gets the text with it.
        if (n && s[n - 1] == 'Z') --n;
        bool okLength = false;
        for (std::size_t c : cuts) okLength = okLength || n == c;
        bool ok = okLength;
        for (std::size_t i = 0; ok && i < n; ++i)
            ok = pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == pattern[i];
        if (!ok) throw Reject("bad date \"" + s + "\"");
        return Value::date(s);
    }
};

}  // namespace

// Checks the raw bytes, parses them, then lets a Reader build the tree. Reject and bad_alloc end
// here as a log line and a null Value; other exceptions pass to the caller.
Value parsePlist(const std::string& bytes, const std::string& nameForLog) {
    try {
        checkEnvelope(bytes);
        pugi::xml_document doc;
        // Whitespace-only text is kept so that <string>  </string> keeps its
        // spaces; the reader skips it between elements. Doctype nodes are kept
        // so that an internal subset can be refused rather than silently
        // skipped. pugixml never expands entities beyond the predefined five
        // and character references.
        const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_doctype;
        // load_buffer parses a copy of its own, so the caller's bytes stay as they are.
        pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_auto);
        if (!parsed)
            throw Reject("malformed XML at byte " + std::to_string(parsed.offset) + ": " + parsed.description());
        Reader reader;
        Value result = reader.readDocument(doc);
        // Logged only after the whole document was accepted; a refused one leaves just its error
        // line.
        for (const std::string& w : reader.warnings()) logWarn("plist: %s: %s", nameForLog.c_str(), w.c_str());
        return result;
    } catch (const Reject& e) {
        logError("plist: %s: %s", nameForLog.c_str(), e.what());
    } catch (const std::bad_alloc&) {
        logError("plist: %s: out of memory", nameForLog.c_str());
    }
    return Value();
}

Value loadPlist(const std::string& file) {
    const std::string path = FileUtils::fullPath(file);
    if (path.empty()) {
        logError("plist: %s: file not found", file.c_str());
        return Value();
    }
    // Checked before reading so that a huge file is never loaded whole.
    std::error_code ec;
    // On failure file_size returns the largest possible value, which would pass for a huge file,
    // hence the test of ec. It must come second, since the call on the left sets it. A failed size
    // query is left for readFile to deal with.
    if (std::filesystem::file_size(path, ec) > kPlistMaxBytes && !ec) {
        logError("plist: %s: file is larger than %zu bytes", file.c_str(), kPlistMaxBytes);
        return Value();
    }
    std::optional<std::string> bytes = FileUtils::readFile(path);
    if (!bytes) {
        logError("plist: %s: cannot read the file", file.c_str());
        return Value();
    }
    // Messages carry the name the caller gave, not the resolved path. The size is checked again
    // there, on the bytes actually read.
    return parsePlist(*bytes, file);
}

}  // namespace engine
