// Strict JSON through nlohmann's SAX reader: the handler builds the value tree and keeps the
// path of the value it is in, so a truncated or broken document is refused with the place it
// broke; the writer lays the tree out and leaves escaping to the library.
#include "session/Json.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace tarvik::json {
namespace {

// Containers of scalars shorter than this (with their indentation) are written on one line.
constexpr std::size_t kLineWidth = 100;

// What the reader was doing when the library stopped it, from the context its message names.
enum class Expecting { Value, Key, Separator, MemberEnd, ItemEnd };

Expecting expectingFrom(std::string_view message) {
    struct Context {
        std::string_view words;
        Expecting expecting;
    };
    // Longest first: "object key" and "object separator" both start with "object".
    constexpr std::array<Context, 4> kContexts{{
        {"while parsing object key", Expecting::Key},
        {"while parsing object separator", Expecting::Separator},
        {"while parsing object ", Expecting::MemberEnd},
        {"while parsing array ", Expecting::ItemEnd},
    }};
    for (const auto& c : kContexts)
        if (message.find(c.words) != std::string_view::npos) return c.expecting;
    return Expecting::Value;
}

// The library's message without its prefix, bytes that are not printable ASCII escaped (the
// text it last read may be anything), and the line and column moved to the end.
std::string reasonFrom(std::string_view message) {
    std::string where;
    if (const auto at = message.find(" at line "); at != std::string_view::npos) {
        const auto colon = message.find(": ", at);
        where = " (" + std::string(message.substr(at + 4, colon - at - 4)) + ")";
        message.remove_prefix(colon == std::string_view::npos ? message.size() : colon + 2);
    }
    if (message.starts_with("syntax error ")) {
        const auto dash = message.find(" - ");
        if (dash != std::string_view::npos) message.remove_prefix(dash + 3);
    }
    std::string text;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += c;
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        text += escaped;
    }
    return text + where;
}

// A document cut short, said as plainly as the library's words allow.
std::string endedReason(Expecting expecting, std::string_view message) {
    if (message.find("missing closing quote") != std::string_view::npos) return "the document ends inside a string";
    switch (expecting) {
    case Expecting::Value: return "the document ends where a value should start";
    case Expecting::Separator: return "the document ends after the field name";
    case Expecting::ItemEnd: return "the document ends before this array is closed";
    case Expecting::Key:
    case Expecting::MemberEnd: break;
    }
    return "the document ends before this object is closed";
}

class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(std::string_view text) : size_(text.size()) {}

    bool null() override { return scalar(Value{}); }
    bool boolean(bool flag) override {
        Value v;
        v.kind = Value::Kind::Boolean;
        v.boolean = flag;
        return scalar(std::move(v));
    }
    bool number_integer(number_integer_t n) override { return literal(std::to_string(n)); }
    bool number_unsigned(number_unsigned_t n) override { return literal(std::to_string(n)); }
    bool number_float(number_float_t, const string_t& written) override { return literal(written); }
    bool string(string_t& text) override { return scalar(Value::string(std::move(text))); }
    bool binary(binary_t&) override { return fail(childPath(), "binary values are no JSON text"); }

    bool start_object(std::size_t) override { return open(Value::object({})); }
    bool start_array(std::size_t) override { return open(Value::array({})); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        Frame& top = open_.back();
        const std::string path = memberPath(top.path, name);
        if (!top.keys.insert(name).second) return fail(path, "this field is given twice");
        top.value->members.push_back({std::move(name), {}});
        top.pending = path;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        const std::string_view message = ex.what();
        const Expecting expecting = expectingFrom(message);
        const bool ended = position >= size_;
        std::string reason = reasonFrom(message);
        if (ended) reason = endedReason(expecting, message) + reason.substr(reason.rfind(" ("));
        return fail(errorPath(expecting, ended), std::move(reason));
    }

    std::optional<Value> result(bool ok, Error* error) {
        if (ok && !failed_) return std::move(root_);
        if (error) *error = error_;
        return std::nullopt;
    }

private:
    struct Frame {
        Value* value;
        std::string path;
        std::set<std::string> keys;
        std::string pending;  // the path of the member whose key was read last
    };

    bool literal(std::string written) {
        Value v;
        v.kind = Value::Kind::Number;
        v.text = std::move(written);
        return scalar(std::move(v));
    }

    // The path the next value takes: the root, the next element of an array, or the member
    // whose key was just read.
    std::string childPath() const {
        if (open_.empty()) return {};
        const Frame& top = open_.back();
        if (top.value->kind == Value::Kind::Array) return itemPath(top.path, top.value->items.size());
        return top.pending;
    }

    // The path of the value the last one to be read was.
    std::string lastChildPath() const {
        const Frame& top = open_.back();
        if (top.value->kind == Value::Kind::Array) return itemPath(top.path, top.value->items.size() - 1);
        return top.pending;
    }

    Value& place(Value v) {
        if (open_.empty()) return root_ = std::move(v);
        Value& container = *open_.back().value;
        if (container.kind == Value::Kind::Array) return container.items.emplace_back(std::move(v));
        return container.members.back().value = std::move(v);
    }

    bool scalar(Value v) {
        place(std::move(v));
        return true;
    }

    // Nesting is bounded although the library's reader does not recurse: the document is
    // a record's, and a deep one is a mistake or an attack.
    bool open(Value v) {
        const std::string path = childPath();
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth))
            return fail(path, "values nest deeper than " + std::to_string(kMaxDepth) + " levels");
        open_.push_back({&place(std::move(v)), path, {}, {}});
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    // Where a syntax error points: at the value that should have started, at the container
    // whose next key or end is missing, or at the value just read that a stray token follows.
    std::string errorPath(Expecting expecting, bool ended) const {
        if (open_.empty()) return {};
        const Frame& top = open_.back();
        const bool hasChildren = !top.value->items.empty() || !top.value->members.empty();
        switch (expecting) {
        case Expecting::Value: return childPath();
        case Expecting::Key: return top.path;
        case Expecting::Separator: return top.pending;
        case Expecting::MemberEnd:
        case Expecting::ItemEnd: return ended || !hasChildren ? top.path : lastChildPath();
        }
        return top.path;
    }

    bool fail(std::string path, std::string reason) {
        if (!failed_) error_ = {std::move(path), std::move(reason)};
        failed_ = true;
        return false;
    }

    std::size_t size_;
    Value root_;
    std::vector<Frame> open_;
    Error error_;
    bool failed_ = false;
};

// A scalar as JSON text; the library escapes strings and refuses text that is not UTF-8.
std::string scalarText(const Value& value) {
    switch (value.kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Boolean: return value.boolean ? "true" : "false";
    case Value::Kind::Number: return value.text;
    case Value::Kind::String: return nlohmann::json(value.text).dump();
    case Value::Kind::Array:
    case Value::Kind::Object: break;
    }
    return {};
}

std::string keyText(const std::string& key) { return nlohmann::json(key).dump() + ": "; }

void writeValue(std::string& out, const Value& value, std::size_t indent);

// One-line form of a container of scalars: {"a": 1, "b": 2} or [1, 2].
std::string inlineForm(const Value& value) {
    const bool isObject = value.kind == Value::Kind::Object;
    std::string out(1, isObject ? '{' : '[');
    const std::size_t count = isObject ? value.members.size() : value.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i) out += ", ";
        if (isObject) out += keyText(value.members[i].key);
        out += scalarText(isObject ? value.members[i].value : value.items[i]);
    }
    out += isObject ? '}' : ']';
    return out;
}

bool holdsOnlyScalars(const Value& value) {
    return std::ranges::all_of(value.items, &Value::scalar) &&
           std::ranges::all_of(value.members, [](const Member& m) { return m.value.scalar(); });
}

void writeContainer(std::string& out, const Value& value, std::size_t indent) {
    if (holdsOnlyScalars(value)) {
        std::string line = inlineForm(value);
        if (indent + line.size() <= kLineWidth) {
            out += line;
            return;
        }
    }
    const bool isObject = value.kind == Value::Kind::Object;
    const std::size_t count = isObject ? value.members.size() : value.items.size();
    const std::string pad(indent + 2, ' ');
    out += isObject ? "{\n" : "[\n";
    for (std::size_t i = 0; i < count; ++i) {
        out += pad;
        if (isObject) out += keyText(value.members[i].key);
        writeValue(out, isObject ? value.members[i].value : value.items[i], indent + 2);
        out += i + 1 < count ? ",\n" : "\n";
    }
    out += std::string(indent, ' ');
    out += isObject ? '}' : ']';
}

void writeValue(std::string& out, const Value& value, std::size_t indent) {
    if (value.scalar()) out += scalarText(value);
    else writeContainer(out, value, indent);
}

}  // namespace

Value Value::number(long long n) {
    Value v;
    v.kind = Kind::Number;
    v.text = std::to_string(n);
    return v;
}

Value Value::string(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
}

Value Value::array(std::vector<Value> items) {
    Value v;
    v.kind = Kind::Array;
    v.items = std::move(items);
    return v;
}

Value Value::object(std::vector<Member> members) {
    Value v;
    v.kind = Kind::Object;
    v.members = std::move(members);
    return v;
}

const Value* Value::find(std::string_view key) const {
    const auto it = std::ranges::find(members, key, &Member::key);
    return it == members.end() ? nullptr : &it->value;
}

std::optional<Value> parse(std::string_view text, Error* error) {
    TreeBuilder builder(text);
    const bool ok = nlohmann::json::sax_parse(text, &builder);
    return builder.result(ok, error);
}

std::string write(const Value& value) {
    std::string out;
    writeValue(out, value, 0);
    out += '\n';
    return out;
}

std::string memberPath(std::string_view parent, std::string_view key) {
    std::string path(parent);
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

std::string itemPath(std::string_view parent, std::size_t index) {
    return std::string(parent) + '[' + std::to_string(index) + ']';
}

std::string_view kindName(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Boolean: return "true or false";
    case Value::Kind::Number: return "a number";
    case Value::Kind::String: return "a string";
    case Value::Kind::Array: return "an array";
    case Value::Kind::Object: return "an object";
    }
    return "";
}

std::string quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    for (const char c : text.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    if (text.size() > limit) out += "...";
    out += '"';
    return out;
}

}  // namespace tarvik::json
