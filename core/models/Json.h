#pragma once
// One generic JSON reader and writer for every record, payload and dictionary.
//
// A record lists its members once, in declaration order, in a static JsonFields() function:
//
//   static auto JsonFields() {
//       using R = TimeZoneItem;
//       return std::make_tuple(Json::Field("Id", &R::Id),
//                              Json::Computed("DisplayName", &R::DisplayName));
//   }
//
// The JSON member name is the record's member name. Reading ignores unknown members and leaves
// missing ones at their defaults; writing writes every member (spares and nulls included) in the
// listed order. Computed members (const getters) are written, never read, which also lets
// immutable payloads list their getters. A member type gets its JSON form from Codec<T>;
// specialise it for a new type, or give one member a codec of its own with FieldAs<C>.
//
// Nulls: a null QString, an empty std::optional and a null std::optional<QList<T>> are JSON null;
// a plain QList<T> is always an array (null reads as empty). A QDateTime never set is written as
// the back-end's default date-time, 0001-01-01T00:00:00.
//
// Values are Boost.JSON values: objects keep insertion order and values copy and compare like
// values. Text to records (FromJsonText) parses into a scratch arena that goes at once; records to
// text (ToJsonText) writes straight to text through a Writer, without building values first.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <boost/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Jobvane::Core::Json {

using Value = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

// Raised when text cannot be read as JSON of the wanted type; its message names the member.
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text-to-text dictionary body; pairs keep the order in which they were added.
using TextDictionary = std::vector<std::pair<QString, QString>>;

template <class T, class Enable = void> struct Codec;

// A stored member; C is the codec that gives it its JSON form (Codec<M> unless a field says
// otherwise, as untyped members do).
template <class R, class M, class C = Codec<M>> struct FieldDef {
    const char* Name;
    M R::*Member;
};

// A member the writer computes from the record and the reader never sets.
template <class R, class Getter> struct ComputedDef {
    const char* Name;
    Getter Get;
};

template <class R, class M> constexpr FieldDef<R, M> Field(const char* name, M R::*member) { return {name, member}; }

// A member read and written through a codec of its own, e.g. FieldAs<TextOrNumber>(...).
template <class C, class R, class M> constexpr FieldDef<R, M, C> FieldAs(const char* name, M R::*member) {
    return {name, member};
}

// A computed member from any callable of the record; R must then be named: Computed<R>(...).
template <class R, class Getter> constexpr ComputedDef<R, Getter> Computed(const char* name, Getter get) {
    return {name, get};
}

// A computed member from a const getter of the record: Computed("DisplayName", &R::DisplayName).
template <class R, class T> constexpr ComputedDef<R, T (R::*)() const> Computed(const char* name, T (R::*get)() const) {
    return {name, get};
}

template <class T>
concept Record = requires {
    T::JsonFields();
};

// JSON text written straight from records. Member names are the records' own (plain ASCII), so
// they go out as they stand; every other text is escaped. Numbers that are not whole go out in
// their shortest exact form (1.5, 12.0, 1e+300); a number JSON cannot hold (NaN, infinity) as null.
class Writer {
public:
    void Null() { Raw(std::string_view("null")); }
    void Bool(bool v) { Raw(v ? std::string_view("true") : std::string_view("false")); }
    void Int(std::int64_t v);
    void UInt(std::uint64_t v);
    void Double(double v);
    void String(const QString& v); // null text as JSON null
    void String(std::string_view utf8);
    void Member(const char* name) {
        Comma();
        Out_ += '"';
        Out_ += name;
        Out_ += "\":";
        NeedComma_ = false;
    }
    void Member(const QString& name) {
        String(name.isNull() ? QStringLiteral("") : name);
        Out_ += ':';
        NeedComma_ = false;
    }
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Write(const Value& v);

    std::string& Text() { return Out_; }

private:
    void Comma() {
        if (NeedComma_) Out_ += ',';
    }
    void Raw(std::string_view text) {
        Comma();
        Out_ += text;
        NeedComma_ = true;
    }
    void Open(char c) {
        Comma();
        Out_ += c;
        NeedComma_ = false;
    }
    void Close(char c) {
        Out_ += c;
        NeedComma_ = true;
    }
    void Escaped(const char16_t* text, qsizetype size);

    std::string Out_;
    bool NeedComma_ = false;
};

// The text of one value, members in their order, numbers as the Writer writes them.
std::string Dump(const Value& value);

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline Value ToValue(const QString& text) {
    if (text.isNull()) return nullptr;
    const QByteArray utf8 = text.toUtf8();
    return Value(boost::json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

[[noreturn]] void ThrowTypeError(const char* wanted, const Value& found);

// Date-times travel as yyyy-MM-ddTHH:mm:ss in UTC; fractions and an offset or Z are accepted.
QString WriteDateTime(const QDateTime& value);
QDateTime ReadDateTime(const QString& text);           // invalid on unreadable text
QDateTime ReadDateTime(std::string_view text);         // the same, from the JSON text's bytes
void WriteDateTime(Writer& w, const QDateTime& value); // a never-set date as the default date

// The back-end's default date-time, 0001-01-01T00:00:00 UTC. A date-time member that was never set
// travels as this value, since the back-end's non-optional dates cannot be null.
QDateTime MinDateTime();

// Writes v through codec C: straight to text where the codec can, else through its value.
template <class C, class T> void Emit(Writer& w, const T& v) {
    if constexpr (requires { C::Write(w, v); })
        C::Write(w, v);
    else
        w.Write(C::Write(v));
}

template <> struct Codec<QString> {
    static Value Write(const QString& v) { return ToValue(v); }
    static void Write(Writer& w, const QString& v) { w.String(v); }
    static void Read(const Value& j, QString& v) {
        if (j.is_null()) {
            v = QString();
            return;
        }
        const auto* text = j.if_string();
        if (!text) ThrowTypeError("a string", j);
        v = FromUtf8(*text);
    }
};

template <> struct Codec<bool> {
    static Value Write(bool v) { return v; }
    static void Write(Writer& w, bool v) { w.Bool(v); }
    static void Read(const Value& j, bool& v) {
        const auto* b = j.if_bool();
        if (!b) ThrowTypeError("a boolean", j);
        v = *b;
    }
};

template <class N> struct Codec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static Value Write(N v) {
        if constexpr (std::is_signed_v<N>)
            return static_cast<std::int64_t>(v);
        else
            return static_cast<std::uint64_t>(v);
    }
    static void Write(Writer& w, N v) {
        if constexpr (std::is_signed_v<N>)
            w.Int(v);
        else
            w.UInt(v);
    }
    static void Read(const Value& j, N& v) {
        if (const auto* i = j.if_int64()) {
            if (*i < static_cast<std::int64_t>(std::numeric_limits<N>::min()) ||
                (*i > 0 && static_cast<std::uint64_t>(*i) > static_cast<std::uint64_t>(std::numeric_limits<N>::max())))
                ThrowTypeError("a number in range", j);
            v = static_cast<N>(*i);
            return;
        }
        if (const auto* u = j.if_uint64()) {
            if (*u > static_cast<std::uint64_t>(std::numeric_limits<N>::max())) ThrowTypeError("a smaller number", j);
            v = static_cast<N>(*u);
            return;
        }
        if (const auto* d = j.if_double()) {
            // Whole and within range, checked before converting: converting any other double is
            // undefined.
            if (!(*d >= static_cast<double>(std::numeric_limits<N>::min()) &&
                  *d < static_cast<double>(std::numeric_limits<N>::max()) + 1.0))
                ThrowTypeError("a number in range", j);
            if (*d != static_cast<double>(static_cast<N>(*d))) ThrowTypeError("a whole number", j);
            v = static_cast<N>(*d);
            return;
        }
        ThrowTypeError("a number", j);
    }
};

template <class F> struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static Value Write(F v) { return static_cast<double>(v); }
    static void Write(Writer& w, F v) { w.Double(static_cast<double>(v)); }
    static void Read(const Value& j, F& v) {
        switch (j.kind()) {
        case boost::json::kind::double_:
            v = static_cast<F>(j.get_double());
            return;
        case boost::json::kind::int64:
            v = static_cast<F>(j.get_int64());
            return;
        case boost::json::kind::uint64:
            v = static_cast<F>(j.get_uint64());
            return;
        default:
            ThrowTypeError("a number", j);
        }
    }
};

template <> struct Codec<QDateTime> {
    static Value Write(const QDateTime& v) { return ToValue(WriteDateTime(v.isValid() ? v : MinDateTime())); }
    static void Write(Writer& w, const QDateTime& v) { WriteDateTime(w, v); }
    static void Read(const Value& j, QDateTime& v) {
        if (j.is_null()) {
            v = QDateTime();
            return;
        }
        const auto* text = j.if_string();
        if (!text) ThrowTypeError("a date-time string", j);
        v = ReadDateTime(std::string_view(text->data(), text->size()));
        if (!v.isValid()) ThrowTypeError("a date-time", j);
    }
};

template <class T> struct Codec<std::optional<T>> {
    static Value Write(const std::optional<T>& v) { return v ? Value(Codec<T>::Write(*v)) : Value(nullptr); }
    static void Write(Writer& w, const std::optional<T>& v) {
        if (v)
            Emit<Codec<T>>(w, *v);
        else
            w.Null();
    }
    static void Read(const Value& j, std::optional<T>& v) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        T inner{};
        Codec<T>::Read(j, inner);
        v = std::move(inner);
    }
};

template <class T> struct Codec<QList<T>> {
    static Value Write(const QList<T>& v) {
        Array a;
        a.reserve(static_cast<std::size_t>(v.size()));
        for (const auto& e : v)
            a.emplace_back(Codec<T>::Write(e));
        return a;
    }
    static void Write(Writer& w, const QList<T>& v) {
        w.BeginArray();
        for (const auto& e : v)
            Emit<Codec<T>>(w, e);
        w.EndArray();
    }
    // A null list reads as an empty one; callers never need to tell the two apart.
    static void Read(const Value& j, QList<T>& v) {
        v.clear();
        if (j.is_null()) return;
        const auto* a = j.if_array();
        if (!a) ThrowTypeError("an array", j);
        v.reserve(static_cast<qsizetype>(a->size()));
        for (const auto& e : *a) {
            T item{};
            Codec<T>::Read(e, item);
            v.push_back(std::move(item));
        }
    }
};

template <> struct Codec<TextDictionary> {
    static Value Write(const TextDictionary& v) {
        Object o;
        for (const auto& [key, value] : v) {
            const QByteArray name = key.toUtf8();
            o[boost::json::string_view(name.constData(), static_cast<std::size_t>(name.size()))] =
                Codec<QString>::Write(value);
        }
        return o;
    }
    // A key added twice goes out once, with the last value, where the first one stood (as Write).
    static void Write(Writer& w, const TextDictionary& v) { w.Write(Write(v)); }
    static void Read(const Value& j, TextDictionary& v) {
        v.clear();
        if (j.is_null()) return;
        const auto* o = j.if_object();
        if (!o) ThrowTypeError("an object", j);
        for (const auto& member : *o) {
            QString text;
            Codec<QString>::Read(member.value(), text);
            v.emplace_back(FromUtf8(member.key()), text);
        }
    }
};

// A member the back-end sends untyped: a number or a text is read into its text form (a number
// as the back-end wrote it, 12 or 1.5), null stays null, and any other value keeps its JSON text
// rather than failing the whole answer. It is written back as text.
struct TextOrNumber {
    static Value Write(const QString& v) { return Codec<QString>::Write(v); }
    static void Write(Writer& w, const QString& v) { w.String(v); }
    static void Read(const Value& j, QString& v);
};

template <> struct Codec<Value> {
    static Value Write(const Value& v) { return v; }
    static void Write(Writer& w, const Value& v) { w.Write(v); }
    // Assigned, so the copy lives in the record's own storage rather than the parse's.
    static void Read(const Value& j, Value& v) { v = j; }
};

template <Record R> struct Codec<R> {
    static Value Write(const R& record) {
        Object o;
        o.reserve(std::tuple_size_v<decltype(R::JsonFields())>);
        std::apply([&](const auto&... defs) { (WriteOne(o, record, defs), ...); }, R::JsonFields());
        return o;
    }
    static void Write(Writer& w, const R& record) {
        w.BeginObject();
        std::apply([&](const auto&... defs) { (EmitOne(w, record, defs), ...); }, R::JsonFields());
        w.EndObject();
    }
    static void Read(const Value& j, R& record) {
        const auto* o = j.if_object();
        if (!o) ThrowTypeError("an object", j);
        // Members mostly arrive in the listed order: each is looked for first where the previous
        // one ended, and searched for only when it is not there.
        std::size_t next = 0;
        std::apply([&](const auto&... defs) { (ReadOne(*o, next, record, defs), ...); }, R::JsonFields());
    }

private:
    template <class M, class C> static void WriteOne(Object& o, const R& record, const FieldDef<R, M, C>& def) {
        o.emplace(def.Name, C::Write(record.*(def.Member)));
    }
    template <class G> static void WriteOne(Object& o, const R& record, const ComputedDef<R, G>& def) {
        using M = std::decay_t<decltype(std::invoke(def.Get, record))>;
        o.emplace(def.Name, Codec<M>::Write(std::invoke(def.Get, record)));
    }
    template <class M, class C> static void EmitOne(Writer& w, const R& record, const FieldDef<R, M, C>& def) {
        w.Member(def.Name);
        Emit<C>(w, record.*(def.Member));
    }
    template <class G> static void EmitOne(Writer& w, const R& record, const ComputedDef<R, G>& def) {
        using M = std::decay_t<decltype(std::invoke(def.Get, record))>;
        w.Member(def.Name);
        Emit<Codec<M>>(w, std::invoke(def.Get, record));
    }
    static const Value* Find(const Object& o, std::size_t& next, const char* name) {
        if (next < o.size()) {
            const auto& candidate = *(o.begin() + static_cast<std::ptrdiff_t>(next));
            if (candidate.key() == name) {
                ++next;
                return &candidate.value();
            }
        }
        const auto it = o.find(name);
        if (it == o.end()) return nullptr;
        next = static_cast<std::size_t>(it - o.begin()) + 1;
        return &it->value();
    }
    template <class M, class C>
    static void ReadOne(const Object& o, std::size_t& next, R& record, const FieldDef<R, M, C>& def) {
        const Value* member = Find(o, next, def.Name);
        if (!member) return;
        try {
            C::Read(*member, record.*(def.Member));
        } catch (const ReadError& e) {
            throw ReadError(std::string(def.Name) + ": " + e.what());
        }
    }
    template <class G> static void ReadOne(const Object&, std::size_t&, R&, const ComputedDef<R, G>&) {}
};

template <class T> Value ToJson(const T& value) { return Codec<T>::Write(value); }

template <class T> T FromJson(const Value& j) {
    T value{};
    Codec<T>::Read(j, value);
    return value;
}

template <class T> QByteArray ToJsonText(const T& value) {
    Writer w;
    Emit<Codec<T>>(w, value);
    const std::string& text = w.Text();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Throws ReadError when the text is not JSON or not JSON of T.
Value Parse(const QByteArray& text);

// Parses into a scratch arena that lives for the call and reads the result with read(value).
void ParseScratch(const QByteArray& text, const std::function<void(const Value&)>& read);

template <class T> T FromJsonText(const QByteArray& text) {
    T value{};
    ParseScratch(text, [&value](const Value& j) { Codec<T>::Read(j, value); });
    return value;
}

} // namespace Jobvane::Core::Json
