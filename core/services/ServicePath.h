#pragma once
// The pieces from which the services compose their relative paths. Every text that comes from an
// argument goes through Segment, so it stays one path segment whatever it holds: a `/`, `?`, `#`
// or space in an identifier never changes which resource is addressed.
#include "core/CoreSettings.h"
#include "core/api/ApiHelper.h"
#include "core/api/ApiResult.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace Jobvane::Core {

class ServicePath {
public:
    ServicePath() = delete;

    // A fixed text of the build, placed as it is.
    static QString Fixed(const char* text);
    // A text argument escaped as one path segment; a null text adds nothing.
    static QString Segment(const QString& text);
    // Whether a text can travel as one path segment. "." and ".." cannot: the HTTP layer removes
    // dot segments (escaped or not) before sending, so they would address another resource. An
    // empty (or null) text cannot either: it would address the parent resource.
    static bool IsSegment(const QString& text);
    // An integer in decimal, with a leading minus sign when negative.
    static QString Number(qint32 value);
    // A flag as one of the two fixed flag texts.
    static QString Flag(bool value);

    // The failed result of a request that was not sent because a text cannot be a path segment.
    template <class T> static QCoro::Task<ApiResult<T>> Refuse() {
        co_return ApiHelper::Error<T>(Fixed(Settings::NotASegmentMessage), Settings::NotASegmentStatus);
    }
};

} // namespace Jobvane::Core
