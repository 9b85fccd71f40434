#pragma once
// A strict reader of one JSON text (RFC 8259) for tests that check what the game writes: it
// takes the whole text or nothing, and gives the values back to look into.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct Json {
    using Object = std::map<std::string, Json>;
    using Array = std::vector<Json>;
    std::variant<std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>,
                 std::shared_ptr<Object>>
        value;

    const Object* object() const {
        const auto* p = std::get_if<std::shared_ptr<Object>>(&value);
        return p ? p->get() : nullptr;
    }
    const std::string* string() const { return std::get_if<std::string>(&value); }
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
        bool eat(char c) {
            space();
            if (at < s.size() && s[at] == c) {
                ++at;
                return true;
            }
            return false;
        }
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
            if (c == '"') {
                auto t = text();
                if (!t) return std::nullopt;
                return Json{*t};
            }
            if (word("true")) return Json{true};
            if (word("false")) return Json{false};
            if (word("null")) return Json{nullptr};
            return number();
        }
        std::optional<Json> object() {
            ++at;
            auto o = std::make_shared<Object>();
            if (eat('}')) return Json{o};
            do {
                space();
                auto key = text();
                if (!key || !eat(':')) return std::nullopt;
                auto v = value();
                if (!v) return std::nullopt;
                (*o)[*key] = *v;
            } while (eat(','));
            if (!eat('}')) return std::nullopt;
            return Json{o};
        }
        std::optional<Json> array() {
            ++at;
            auto a = std::make_shared<Array>();
            if (eat(']')) return Json{a};
            do {
                auto v = value();
                if (!v) return std::nullopt;
                a->push_back(*v);
            } while (eat(','));
            if (!eat(']')) return std::nullopt;
            return Json{a};
        }
        std::optional<Json> number() {
            const std::size_t from = at;
            if (at < s.size() && s[at] == '-') ++at;
            const auto digits = [&] {
                const std::size_t d = at;
                while (at < s.size() && s[at] >= '0' && s[at] <= '9') ++at;
                return at > d;
            };
            if (at < s.size() && s[at] == '0')
                ++at;
            else if (!digits())
                return std::nullopt;
            if (at < s.size() && s[at] == '.' && (++at, !digits())) return std::nullopt;
            if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
                ++at;
                if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
                if (!digits()) return std::nullopt;
            }
            return Json{std::stod(std::string(s.substr(from, at - from)))};
        }
        std::optional<unsigned> hex4() {
            if (at + 4 > s.size()) return std::nullopt;
            unsigned v = 0;
            for (int i = 0; i < 4; ++i) {
                const char c = s[at++];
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
                    default:
                        return std::nullopt;
                }
            }
            return std::nullopt;
        }
    };
};
