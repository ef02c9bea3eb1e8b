/*
 * Wraps host entities held as IDispatch references behind HostEntity and its polyline, line and
 * text interfaces. ComEntityOf supplies the shared entity calls through HostEntityTable, and each
 * derived class adds its own calls through its own table. A plain entity becomes a polyline, line
 * or text only through the query methods. These call QueryInterface for that IID and wrap the new
 * reference; a failed query throws HostError rather than returning null. Points and coordinate
 * lists cross as variants.
 */
#include "ComEntities.h"

#include "ComCall.h"
#include "ComTables.h"
#include "ComValues.h"

#include <string>

namespace qorvel::com {

namespace {

// HostEntity's operations, through entries 0 to 47 of whichever of the
// entity's interfaces `Kind` stands for.
template <class Kind>
class ComEntityOf : public Kind {
public:
    // Assumes a non-null reference, which makeComEntity and queryInterface check before wrapping.
    explicit ComEntityOf(ComRef<IDispatch> object) : object_(std::move(object)) {}

    void deleteObject() override { invoke("deleteObject", entity().deleteObject, object()); }

    std::int32_t getObjectId() override {
        LONG id = 0;
        invoke("getObjectId", entity().getObjectId, object(), &id);
        return id;
    }

    std::unique_ptr<HostEntity> copyObject() override {
        ComRef<IDispatch> copy;
        invoke("copyObject", entity().copyObject, object(), copy.receive());
        // The copy comes back as a plain entity; query it for a kind before using that kind's
        // calls.
        return makeComEntity(std::move(copy), "copyObject");
    }

    std::u16string getObjectName() override {
        Bstr name;
        invoke("getObjectName", entity().getObjectName, object(), name.receive());
        return name.text();
    }

    std::unique_ptr<HostPolyline> queryPolyline() override;
    std::unique_ptr<HostLine> queryLine() override;
    std::unique_ptr<HostText> queryText() override;

protected:
    IDispatch* object() const { return object_.get(); }
    const HostEntityTable& entity() const { return tableOf<HostEntityTable>(object()); }

private:
    ComRef<IDispatch> object_;
};

class ComPolyline final : public ComEntityOf<HostPolyline> {
public:
    using ComEntityOf::ComEntityOf;

    HostCoordinates getCoordinates() override {
        Variant coordinates;
        invoke("getCoordinates", table().getCoordinates, object(), coordinates.receive());
        // The flat x, y list is read out of the returned variant before the variant goes out of
        // scope.
        return readCoordinates(coordinates.get(), "getCoordinates");
    }

    bool getClosed() override {
        VARIANT_BOOL closed = VARIANT_FALSE;
        invoke("getClosed", table().getClosed, object(), &closed);
        // VARIANT_TRUE is -1, so any non-zero value counts as closed rather than only an exact
        // match.
        return closed != 0;
    }

private:
    const HostPolylineTable& table() const { return tableOf<HostPolylineTable>(object()); }
};

class ComLine final : public ComEntityOf<HostLine> {
public:
    using ComEntityOf::ComEntityOf;

    HostPoint getStartPoint() override {
        Variant point;
        invoke("getStartPoint", table().getStartPoint, object(), point.receive());
        return readPoint(point.get(), "getStartPoint");
    }

    HostPoint getEndPoint() override {
        Variant point;
        invoke("getEndPoint", table().getEndPoint, object(), point.receive());
        return readPoint(point.get(), "getEndPoint");
    }

private:
    const HostLineTable& table() const { return tableOf<HostLineTable>(object()); }
};

class ComText final : public ComEntityOf<HostText> {
public:
    using ComEntityOf::ComEntityOf;

    std::u16string getTextString() override {
        Bstr text;
        invoke("getTextString", table().getTextString, object(), text.receive());
        return text.text();
    }

    void putTextString(const std::u16string& text) override {
        Bstr value(text);
        invoke("putTextString", table().putTextString, object(), value.get());
    }

    std::int32_t getAlignment() override {
        LONG code = 0;
        invoke("getAlignment", table().getAlignment, object(), &code);
        return code;
    }

    HostPoint getAlignmentPoint() override {
        Variant point;
        invoke("getAlignmentPoint", table().getAlignmentPoint, object(), point.receive());
        return readPoint(point.get(), "getAlignmentPoint");
    }

    // The point is packed into a variant first, because the host's entry takes a variant, not
    // three doubles.
    void putAlignmentPoint(const HostPoint& point) override {
        Variant value;
        makePoint(value, point);
        invoke("putAlignmentPoint", table().putAlignmentPoint, object(), value.get());
    }

    HostPoint getInsertionPoint() override {
        Variant point;
        invoke("getInsertionPoint", table().getInsertionPoint, object(), point.receive());
        return readPoint(point.get(), "getInsertionPoint");
    }

    void putInsertionPoint(const HostPoint& point) override {
        Variant value;
        makePoint(value, point);
        invoke("putInsertionPoint", table().putInsertionPoint, object(), value.get());
    }

private:
    const HostTextTable& table() const { return tableOf<HostTextTable>(object()); }
};

// Any wrapper, ComEntity included, can be queried for any kind. Each query returns a fresh wrapper
// over a new reference and leaves this one as it is.
template <class Kind>
std::unique_ptr<HostPolyline> ComEntityOf<Kind>::queryPolyline() {
    return std::make_unique<ComPolyline>(queryInterface(object(), iidHostPolyline, "HostPolyline"));
}

template <class Kind>
std::unique_ptr<HostLine> ComEntityOf<Kind>::queryLine() {
    return std::make_unique<ComLine>(queryInterface(object(), iidHostLine, "HostLine"));
}

template <class Kind>
std::unique_ptr<HostText> ComEntityOf<Kind>::queryText() {
    return std::make_unique<ComText>(queryInterface(object(), iidHostText, "HostText"));
}

// The plain wrapper that getItem, getObjectById and copyObject hand out; it offers only the entity
// calls and the queries.
class ComEntity final : public ComEntityOf<HostEntity> {
public:
    using ComEntityOf::ComEntityOf;
};

}  // namespace

// Without this, an S_OK answer with no object would give a wrapper whose first call goes through a
// null object.
std::unique_ptr<HostEntity> makeComEntity(ComRef<IDispatch> entity, const char* operation) {
    checkAnswered(operation, entity.get());
    return std::make_unique<ComEntity>(std::move(entity));
}

ComRef<IDispatch> queryInterface(IUnknown* object, const IID& iid, const char* name) {
    ComRef<IDispatch> answer;
    // Cleared first so that a stale error description is not reported for this query.
    SetErrorInfo(0, nullptr);
    const HRESULT status = object->QueryInterface(iid, reinterpret_cast<void**>(answer.receive()));
    if (FAILED(status) || !answer) {
        // A success that still leaves no interface is reported as E_NOINTERFACE, so the message
        // never shows a success code.
        throwHostError((std::string("QueryInterface(") + name + ")").c_str(), FAILED(status) ? status : E_NOINTERFACE);
    }
    return answer;
}

}  // namespace qorvel::com
