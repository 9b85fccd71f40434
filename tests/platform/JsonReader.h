/*
 * Reads by recursive descent: parse sets a Reader at the start of the text, and value picks the
 * method for each kind by the first character, while object and array call value again for what
 * they hold. The methods share one position, at, which moves forward as text is accepted. A
 * failure returns nullopt and is passed up through every level, so no partial result gets out. The
 * values own their text, and the lookups return pointers into them, which are good only while the
 * Json lives.
 */
#pragma once
// A strict reader of one JSON text (RFC 8259) for tests that check what the game writes: it
// takes the whole text or nothing, and gives the values back to look into.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One JSON value. The kind says which of the other fields counts; the rest keep their defaults.
struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool flag = false;
    double number = 0;
    std::string text;
    // Held by pointer because Json is still incomplete here. Copies of a Json share the same array
    // or object rather than duplicating it.
    std::shared_ptr<Array> items;
    std::shared_ptr<Object> members;

    const Object* object() const { return kind == Kind::Object ? members.get() : nullptr; }
    // Null for any other kind, so a missing text can be told from an empty one.
    const std::string* string() const { return kind == Kind::String ? &text : nullptr; }
    // The member `key` of an object; nullptr when this is no object or has no such member.
    const Json* at(const std::string& key) const {
        const Object* o = object();
        if (!o) return nullptr;
        const auto it = o->find(key);
        return it == o->end() ? nullptr : &it->second;
    }

    static std::optional<Json> parse(std::string_view text) {
        Reader r{text};
        std::optional<Json> v = r.value();
        r.space();
        // Anything left after the value and its trailing space refuses the text: "1 2" fails
        // although 1 alone is fine.
        if (!v || r.at != text.size()) return std::nullopt;
        return v;
    }

private:
    struct Reader {
        std::string_view s;
        std::size_t at = 0;

        void space() {
            while (at < s.size() &&
                   (s[at] == ' ' || s[at] == '\t' || s[at] == '\n' || s[at] == '\r'))
                ++at;
        }
        // Skips space first, and that space stays skipped even when the character doesn't match.
        // The character itself is taken only on a match.
        bool eat(char c) {
            space();
            if (at < s.size() && s[at] == c) {
                ++at;
                return true;
            }
            return false;
        }
        // Skips no space, and moves only on a full match, so value can try one word after another
        // from the same place. Near the end substr gives a shorter piece, which simply doesn't
        // match.
        bool word(std::string_view w) {
            if (s.substr(at, w.size()) != w) return false;
            at += w.size();
            return true;
        }
        std::optional<Json> value() {
            space();
            if (at >= s.size()) return std::nullopt;
            const char c = s[at];
            if (c == '{') return object();
            if (c == '[') return array();
            Json v;
            if (c == '"') {
                auto t = text();
                if (!t) return std::nullopt;
                v.kind = Kind::String;
                v.text = std::move(*t);
            } else if (word("true")) {
                v.kind = Kind::Bool;
                v.flag = true;
            } else if (word("false")) {
                v.kind = Kind::Bool;
            } else if (!word("null")) {
                // Whatever starts no other kind is tried as a number, which refuses it if there
                // are no digits.
                return number();
            }
            return v;
        }
        // Called with the position on the opening brace, which value has already checked.
        std::optional<Json> object() {
            ++at;
            Json v;
            v.kind = Kind::Object;
            v.members = std::make_shared<Object>();
            Object* o = v.members.get();
            if (eat('}')) return v;
            do {
                // Needed because text expects the quote at once, unlike value and eat, which skip
                // space themselves.
                space();
                auto key = text();
                if (!key || !eat(':')) return std::nullopt;
                // If a key comes twice, the later member replaces the earlier one.
                auto member = value();
                if (!member) return std::nullopt;
                (*o)[*key] = *member;
            } while (eat(','));
            if (!eat('}')) return std::nullopt;
            return v;
        }
        std::optional<Json> array() {
            ++at;
            Json v;
            v.kind = Kind::Array;
            v.items = std::make_shared<Array>();
            Array* a = v.items.get();
            if (eat(']')) return v;
            // After a comma another item must follow, so [1,] is refused: value meets the bracket
            // and finds no number there. Objects treat a trailing comma the same way.
            do {
                auto item = value();
                if (!item) return std::nullopt;
                a->push_back(*item);
            } while (eat(','));
            if (!eat(']')) return std::nullopt;
            return v;
        }
        std::optional<Json> number() {
            const std::size_t from = at;
            if (at < s.size() && s[at] == '-') ++at;
            // Takes a run of digits and tells whether there was at least one.
            const auto digits = [&] {
                const std::size_t d = at;
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
                return at > d;
            };
            // A leading zero stands alone: 012 is read as 0, and the 12 left over makes the caller
            // refuse the text.
            if (at < s.size() && s[at] == '0')
                ++at;
            else if (!digits())
                return std::nullopt;
            // The comma operator steps over the dot before asking for digits, so "1." fails.
            if (at < s.size() && s[at] == '.' && (++at, !digits())) return std::nullopt;
            if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
                ++at;
                if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
                if (!digits()) return std::nullopt;
            }
            Json v;
            v.kind = Kind::Number;
            // Only the part that passed the checks above is converted.
            v.number = std::stod(std::string(s.substr(from, at - from)));
            return v;
        }
        std::optional<unsigned> hex4() {
            // Makes sure of all four characters first, so the loop can't run past the end.
            if (at + 4 > s.size()) return std::nullopt;
            unsigned v = 0;
            for (int i = 0; i < 4; ++i) {
                const char c = s[at++];
                // Each digit adds four bits at the bottom: 00e9 becomes 0xE9.
                v <<= 4;
                if (c >= '0' && c <= '9')
                    v |= unsigned(c - '0');
                else if (c >= 'a' && c <= 'f')
                    v |= unsigned(c - 'a' + 10);
                else if (c >= 'A' && c <= 'F')
                    v |= unsigned(c - 'A' + 10);
                else
                    return std::nullopt;
            }
            return v;
        }
        // Appends one code point as one to four bytes, the first telling the length and the others
        // carrying six bits each. U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The caller
        // has already ruled out lone surrogates.
        static void utf8(std::string& out, char32_t c) {
            if (c < 0x80) {
                out += char(c);
            } else if (c < 0x800) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out += char(0xE0 | (c >> 12));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            } else {
                out += char(0xF0 | (c >> 18));
                out += char(0x80 | ((c >> 12) & 0x3F));
                out += char(0x80 | ((c >> 6) & 0x3F));
                out += char(0x80 | (c & 0x3F));
            }
        }
        // A string; raw control characters and lone surrogates are refused. Raw bytes of 0x80
        // and up are taken as they are: the writer's own test checks they are UTF-8.
        std::optional<std::string> text() {
            if (at >= s.size() || s[at] != '"') return std::nullopt;
            ++at;
            std::string out;
            while (at < s.size()) {
                // Unsigned, because where char is signed a byte of 0x80 or more would be negative
                // and count as a control character below.
                const unsigned char c = static_cast<unsigned char>(s[at++]);
                if (c == '"') return out;
                if (c < 0x20) return std::nullopt;
                if (c != '\\') {
                    out += char(c);
                    continue;
                }
                if (at >= s.size()) return std::nullopt;
                const char e = s[at++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        auto u = hex4();
                        if (!u) return std::nullopt;
                        char32_t cp = *u;
                        // A high surrogate must be followed at once by an escaped low one. For
                        // D83C and DFB1 the sum is 0x10000 + (0x3C << 10) + 0x3B1 = 0x1F3B1. The
                        // largest pair gives 0x10FFFF, so four bytes are always enough.
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            if (!word("\\u")) return std::nullopt;
                            auto low = hex4();
                            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (*low - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            return std::nullopt;
                        }
                        utf8(out, cp);
                        break;
                    }
                    // JSON knows no other escapes, so one such as \x refuses the text.
                    default:
                        return std::nullopt;
                }
            }
            // The text ended before the closing quote.
            return std::nullopt;
        }
    };
};
