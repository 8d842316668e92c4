/*
 * Turns a graph of host values into the text of one Lua expression. The factory functions build
 * shared nodes, each holding a kind and the payload that belongs to it. Encode walks them with a
 * fresh Writer, which appends to a single string and picks the format by kind. Tables nest by
 * calling Write again, while a set of the nodes open on the current path stops cycles. The kind
 * alone decides which payload is read, so the two must be set together.
 */
#include "lua/CS2Lua.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_set>

using Value = CS2Lua::Value;
using Ptr = Value::Ptr;

// Like the factories after it, starts from a fresh nil node and sets the kind with its payload;
// the other members keep their defaults.
Ptr Value::Bool(bool v) {
    auto p = Nil();
    p->kind = Kind::Bool;
    p->b = v;
    return p;
}
Ptr Value::Int32(int32_t v) {
    auto p = Nil();
    p->kind = Kind::Int32;
    p->i = v;
    return p;
}
// The payload is 64 bits wide, so 4294967295 stays positive instead of becoming -1.
Ptr Value::UInt32(uint32_t v) {
    auto p = Nil();
    p->kind = Kind::UInt32;
    p->i = v;
    return p;
}
Ptr Value::Int64(int64_t v) {
    auto p = Nil();
    p->kind = Kind::Int64;
    p->i = v;
    return p;
}
// Widened to double, because the writer formats both floating-point kinds from the same member.
Ptr Value::Float(float v) {
    auto p = Nil();
    p->kind = Kind::Float;
    p->d = v;
    return p;
}
Ptr Value::Double(double v) {
    auto p = Nil();
    p->kind = Kind::Double;
    p->d = v;
    return p;
}
Ptr Value::Enum(int64_t v) {
    auto p = Nil();
    p->kind = Kind::Enum;
    p->i = v;
    return p;
}
Ptr Value::String(std::string v) {
    auto p = Nil();
    p->kind = Kind::String;
    p->s = std::move(v);
    return p;
}
Ptr Value::List(std::vector<Ptr> items) {
    auto p = Nil();
    p->kind = Kind::List;
    p->items = std::move(items);
    return p;
}
Ptr Value::Dictionary(std::vector<std::pair<Ptr, Ptr>> entries) {
    auto p = Nil();
    p->kind = Kind::Dictionary;
    p->entries = std::move(entries);
    return p;
}
Ptr Value::Object(std::vector<std::pair<std::string, Ptr>> fields,
                  std::vector<std::pair<std::string, Ptr>> properties) {
    auto p = Nil();
    p->kind = Kind::Object;
    p->fields = std::move(fields);
    p->properties = std::move(properties);
    return p;
}

namespace {

// Serves a single Encode call: Take moves the text out, so nothing should be written afterwards.
class Writer {
public:
    // Reserves the whole capacity up front, so text up to that size is appended without
    // reallocating.
    Writer() { out_.reserve(CS2Lua::BUILDER_CAPACITY); }
    std::string Take() { return std::move(out_); }

    void Write(const Ptr& v) {
        if (!v) {
            out_ += "nil";
            return;
        }
        switch (v->kind) {
            case Value::Kind::Nil: out_ += "nil"; break;
            case Value::Kind::String: WriteString(v->s); break;
            case Value::Kind::Dictionary: Nested(v, [&] { WriteDictionary(*v); }); break;
            case Value::Kind::List: Nested(v, [&] { WriteList(*v); }); break;
            case Value::Kind::Bool: out_ += v->b ? "true" : "false"; break;
            case Value::Kind::Float:
            case Value::Kind::Double: WriteFixed3(v->d); break;
            case Value::Kind::Int32:
            case Value::Kind::UInt32:
            case Value::Kind::Enum: WriteGeneral(static_cast<double>(v->i)); break;
            // Written from the integer itself: 15 significant digits would turn
            // 1234567890123456789 into 1.23456789012346e+18.
            case Value::Kind::Int64: out_ += std::to_string(v->i); break;
            case Value::Kind::Object: Nested(v, [&] { WriteObject(*v); }); break;
        }
    }

private:
    // Keeps the node in open_ only while its contents are being written. A list that contains
    // itself therefore comes out as {nil}, but a list that appears twice side by side is written
    // in full both times, since the first visit has already been erased.
    template <class F>
    void Nested(const Ptr& v, F&& write) {
        if (!open_.insert(v.get()).second) {
            out_ += "nil";  // a cycle: the value is being written already
            return;
        }
        write();
        open_.erase(v.get());
    }

    void WriteString(const std::string& s) {
        out_ += '"';
        for (unsigned char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    // Control characters become decimal escapes padded to three digits. Lua reads
                    // up to three digits after the backslash, so without the padding byte 1
                    // followed by the character 2 would be read as byte 12; here it is \0012.
                    // Bytes from 0x80 up pass through unchanged, which keeps UTF-8 text intact.
                    if (c < 0x20 || c == 0x7F) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\%03d", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }

    // Lua has no literal for these: write expressions that evaluate to them.
    bool WriteNonFinite(double d) {
        if (std::isnan(d)) out_ += "(0/0)";
        else if (std::isinf(d)) out_ += d > 0 ? "math.huge" : "-math.huge";
        else return false;
        return true;
    }

    // Rounds to three decimals, so 1 is written as 1.000 and 0.0004 as 0.000.
    void WriteFixed3(double d) {
        if (WriteNonFinite(d)) return;
        // The largest double has 309 digits before the point; with sign, point, three decimals and
        // terminator that makes 315 characters, which fit.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.3f", d);  // C locale: point separator
        out_ += buf;
    }

    // A 32-bit integer has at most 10 digits, so 15 significant digits write it exactly and
    // without an exponent.
    void WriteGeneral(double d) {
        if (WriteNonFinite(d)) return;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", d);
        out_ += buf;
    }

    // The key must not be null, which ValidKey checks first. Kinds without a case of their own,
    // such as Bool and Int64, take the same form as a value.
    void WriteKey(const Ptr& key) {
        switch (key->kind) {
            case Value::Kind::Int32:
            case Value::Kind::UInt32: WriteGeneral(static_cast<double>(key->i)); break;
            case Value::Kind::String: WriteString(key->s); break;
            case Value::Kind::Float:
            case Value::Kind::Double: WriteFixed3(key->d); break;
            default: Write(key);
        }
    }

    // Lua refuses NaN as a table key just as it refuses nil, so one such entry would make the
    // whole table constructor fail when it runs.
    static bool ValidKey(const Ptr& key) {
        if (!key || key->kind == Value::Kind::Nil) return false;  // [nil]= is not Lua
        if ((key->kind == Value::Kind::Float || key->kind == Value::Kind::Double) && std::isnan(key->d)) return false;
        return true;
    }

    // Skips an entry with an unusable key together with its value and writes the rest. The comma
    // after the last entry is legal Lua: a single string key a with the Int32 value 1 gives
    // {["a"]=1,}.
    void WriteDictionary(const Value& v) {
        out_ += '{';
        for (const auto& [key, value] : v.entries) {
            if (!ValidKey(key)) continue;
            out_ += '[';
            WriteKey(key);
            out_ += "]=";
            Write(value);
            out_ += ',';
        }
        out_ += '}';
    }

    // Positions are implied by order, so a null item must still be written as nil: 1, null, 3
    // gives {1,nil,3} and 3 keeps index 3.
    void WriteList(const Value& v) {
        if (v.items.empty()) {
            out_ += "{}";
            return;
        }
        out_ += '{';
        for (size_t k = 0; k < v.items.size(); ++k) {
            if (k) out_ += ',';
            Write(v.items[k]);
        }
        out_ += '}';
    }

    // Tells whether a name can stand bare before the equals sign. A member hp is written as hp=,
    // while end, a reserved word, and 2x, which starts with a digit, need the bracketed string
    // form, as in ["end"]=.
    static bool IsIdentifier(const std::string& name) {
        static const std::unordered_set<std::string> keywords{
            "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto",  "if",
            "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until", "while"};
        if (keywords.count(name)) return false;
        if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
        for (unsigned char c : name)
            if (!std::isalnum(c) && c != '_') return false;
        return true;
    }

    // Uses the properties only when there are no fields at all; the two lists are never merged. An
    // object with neither is written as {}.
    void WriteObject(const Value& v) {
        const auto& members = v.fields.empty() ? v.properties : v.fields;
        out_ += '{';
        for (size_t k = 0; k < members.size(); ++k) {
            if (k) out_ += ',';
            if (IsIdentifier(members[k].first)) {
                out_ += members[k].first;
            } else {
                out_ += '[';
                WriteString(members[k].first);
                out_ += ']';
            }
            out_ += '=';
            Write(members[k].second);
        }
        out_ += '}';
    }

    std::string out_;
    std::unordered_set<const Value*> open_;
};

}  // namespace

std::string CS2Lua::Encode(const Ptr& lua) {
    Writer w;
    w.Write(lua);
    return w.Take();
}
