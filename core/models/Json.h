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
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Jobvane::Core::Json {

using Value = nlohmann::ordered_json;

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

inline std::string ToStd(const QString& text) { return text.toStdString(); }
inline QString FromStd(const std::string& text) { return QString::fromStdString(text); }

[[noreturn]] void ThrowTypeError(const char* wanted, const Value& found);

// Date-times travel as yyyy-MM-ddTHH:mm:ss in UTC; fractions and an offset or Z are accepted.
QString WriteDateTime(const QDateTime& value);
QDateTime ReadDateTime(const QString& text); // invalid on unreadable text

// The back-end's default date-time, 0001-01-01T00:00:00 UTC. A date-time member that was never set
// travels as this value, since the back-end's non-optional dates cannot be null.
QDateTime MinDateTime();

template <> struct Codec<QString> {
    static Value Write(const QString& v) { return v.isNull() ? Value(nullptr) : Value(ToStd(v)); }
    static void Read(const Value& j, QString& v) {
        if (j.is_null()) {
            v = QString();
            return;
        }
        if (!j.is_string()) ThrowTypeError("a string", j);
        v = FromStd(j.get<std::string>());
    }
};

template <> struct Codec<bool> {
    static Value Write(bool v) { return v; }
    static void Read(const Value& j, bool& v) {
        if (!j.is_boolean()) ThrowTypeError("a boolean", j);
        v = j.get<bool>();
    }
};

template <class N> struct Codec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static Value Write(N v) { return v; }
    static void Read(const Value& j, N& v) {
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                const auto u = j.get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<N>::max()))
                    ThrowTypeError("a smaller number", j);
                v = static_cast<N>(u);
                return;
            }
            const auto i = j.get<std::int64_t>();
            if (i < static_cast<std::int64_t>(std::numeric_limits<N>::min()) ||
                i > static_cast<std::int64_t>(std::numeric_limits<N>::max()))
                ThrowTypeError("a number in range", j);
            v = static_cast<N>(i);
            return;
        }
        if (j.is_number_float()) {
            const double d = j.get<double>();
            if (d != static_cast<double>(static_cast<std::int64_t>(d))) ThrowTypeError("a whole number", j);
            v = static_cast<N>(d);
            return;
        }
        ThrowTypeError("a number", j);
    }
};

template <class F> struct Codec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static Value Write(F v) { return v; }
    static void Read(const Value& j, F& v) {
        if (!j.is_number()) ThrowTypeError("a number", j);
        v = j.get<F>();
    }
};

template <> struct Codec<QDateTime> {
    static Value Write(const QDateTime& v) { return ToStd(WriteDateTime(v.isValid() ? v : MinDateTime())); }
    static void Read(const Value& j, QDateTime& v) {
        if (j.is_null()) {
            v = QDateTime();
            return;
        }
        if (!j.is_string()) ThrowTypeError("a date-time string", j);
        v = ReadDateTime(FromStd(j.get<std::string>()));
        if (!v.isValid()) ThrowTypeError("a date-time", j);
    }
};

template <class T> struct Codec<std::optional<T>> {
    static Value Write(const std::optional<T>& v) { return v ? Codec<T>::Write(*v) : Value(nullptr); }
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
        Value a = Value::array();
        for (const auto& e : v)
            a.push_back(Codec<T>::Write(e));
        return a;
    }
    // A null list reads as an empty one; callers never need to tell the two apart.
    static void Read(const Value& j, QList<T>& v) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_array()) ThrowTypeError("an array", j);
        v.reserve(static_cast<qsizetype>(j.size()));
        for (const auto& e : j) {
            T item{};
            Codec<T>::Read(e, item);
            v.push_back(std::move(item));
        }
    }
};

template <> struct Codec<TextDictionary> {
    static Value Write(const TextDictionary& v) {
        Value o = Value::object();
        for (const auto& [key, value] : v)
            o[ToStd(key)] = Codec<QString>::Write(value);
        return o;
    }
    static void Read(const Value& j, TextDictionary& v) {
        v.clear();
        if (j.is_null()) return;
        if (!j.is_object()) ThrowTypeError("an object", j);
        for (const auto& [key, value] : j.items()) {
            QString text;
            Codec<QString>::Read(value, text);
            v.emplace_back(FromStd(key), text);
        }
    }
};

// A member the back-end sends untyped: a number or a text is read into its text form (a number
// as the back-end wrote it, 12 or 1.5), null stays null, and any other value keeps its JSON text
// rather than failing the whole answer. It is written back as text.
struct TextOrNumber {
    static Value Write(const QString& v) { return Codec<QString>::Write(v); }
    static void Read(const Value& j, QString& v);
};

template <> struct Codec<Value> {
    static Value Write(const Value& v) { return v; }
    static void Read(const Value& j, Value& v) { v = j; }
};

template <Record R> struct Codec<R> {
    static Value Write(const R& record) {
        Value o = Value::object();
        std::apply([&](const auto&... defs) { (WriteOne(o, record, defs), ...); }, R::JsonFields());
        return o;
    }
    static void Read(const Value& j, R& record) {
        if (!j.is_object()) ThrowTypeError("an object", j);
        std::apply([&](const auto&... defs) { (ReadOne(j, record, defs), ...); }, R::JsonFields());
    }

private:
    template <class M, class C> static void WriteOne(Value& o, const R& record, const FieldDef<R, M, C>& def) {
        o[def.Name] = C::Write(record.*(def.Member));
    }
    template <class G> static void WriteOne(Value& o, const R& record, const ComputedDef<R, G>& def) {
        using M = std::decay_t<decltype(std::invoke(def.Get, record))>;
        o[def.Name] = Codec<M>::Write(std::invoke(def.Get, record));
    }
    template <class M, class C> static void ReadOne(const Value& j, R& record, const FieldDef<R, M, C>& def) {
        const auto it = j.find(def.Name);
        if (it == j.end()) return;
        try {
            C::Read(*it, record.*(def.Member));
        } catch (const ReadError& e) {
            throw ReadError(std::string(def.Name) + ": " + e.what());
        }
    }
    template <class G> static void ReadOne(const Value&, R&, const ComputedDef<R, G>&) {}
};

template <class T> Value ToJson(const T& value) { return Codec<T>::Write(value); }

template <class T> T FromJson(const Value& j) {
    T value{};
    Codec<T>::Read(j, value);
    return value;
}

template <class T> QByteArray ToJsonText(const T& value) {
    const std::string text = ToJson(value).dump();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Throws ReadError when the text is not JSON or not JSON of T.
Value Parse(const QByteArray& text);

template <class T> T FromJsonText(const QByteArray& text) { return FromJson<T>(Parse(text)); }

} // namespace Jobvane::Core::Json
