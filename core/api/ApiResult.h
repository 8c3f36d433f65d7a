#pragma once
// What every request returns: a success flag, a status code, a failure message and, for a
// success, the answer read from the body. Failures are values, never exceptions.
//
// ApiResult<> is the record without data and ApiResult<T> adds Data; IApiResult<> and
// IApiResult<T> are the interfaces through which services and screens read them.
#include <QString>

#include <optional>

namespace Jobvane::Core {

template <class T = void>
class IApiResult;

template <>
class IApiResult<void> {
public:
    virtual ~IApiResult() = default;
    virtual bool IsSuccess() const = 0;
    virtual const QString& Message() const = 0;
    virtual void SetMessage(QString message) = 0;
    virtual int StatusCode() const = 0;
    virtual void SetStatusCode(int statusCode) = 0;
};

template <class T>
class IApiResult : public virtual IApiResult<void> {
public:
    // Empty on every failure and when a success body could not be read as T: a caller can never
    // read data that did not arrive.
    virtual const std::optional<T>& Data() const = 0;
    virtual void SetData(std::optional<T> data) = 0;
};

template <class T = void>
class ApiResult;

template <>
class ApiResult<void> : public virtual IApiResult<void> {
public:
    ApiResult() = default;
    // Only 200 counts: the client stores 200 for every success status.
    bool IsSuccess() const override { return StatusCode_ == 200; }
    const QString& Message() const override { return Message_; }
    void SetMessage(QString message) override { Message_ = std::move(message); }
    int StatusCode() const override { return StatusCode_; }
    void SetStatusCode(int statusCode) override { StatusCode_ = statusCode; }

private:
    QString Message_;
    int StatusCode_ = 0;
};

template <class T>
class ApiResult : public ApiResult<void>, public IApiResult<T> {
public:
    ApiResult() = default;
    const std::optional<T>& Data() const override { return Data_; }
    void SetData(std::optional<T> data) override { Data_ = std::move(data); }
    // The data, or T's default (null text, false, 0, empty record) when there is none.
    T DataOrDefault() const { return Data_.value_or(T{}); }

private:
    std::optional<T> Data_;
};

} // namespace Jobvane::Core
