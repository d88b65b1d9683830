/*
 * Declares the store that the properties parser fills through the setters and that other code
 * queries by name and type. Getters return copies, while the table accessors expose the live maps
 * for reading in bulk. There is no locking, so use from several threads needs outside
 * synchronisation once one of them writes.
 */
#pragma once
// A typed key-value store: five independent tables keyed by wide names (Boolean, Integer,
// Double, String, StringVector), each ordered by its names' 16-bit units. The same name may
// live in several tables. Getters never insert.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Ruba {

class RubaProperties {
public:
    using StringVector = std::vector<std::u16string>;

    RubaProperties() = default;
    // Virtual, so that a derived object can be deleted through a pointer to this class.
    virtual ~RubaProperties() = default;

    // The fallback is returned as given and is not stored, so the next call for the same missing
    // name may use another one.
    virtual bool GetBooleanOr(const std::u16string& name, bool fallback) const;
    virtual bool GetBoolean(const std::u16string& name) const;
    virtual int32_t GetIntegerOr(const std::u16string& name, int32_t fallback) const;
    virtual int32_t GetInteger(const std::u16string& name) const;
    virtual double GetDoubleOr(const std::u16string& name, double fallback) const;
    virtual double GetDouble(const std::u16string& name) const;
    virtual std::u16string GetStringOr(const std::u16string& name, const std::u16string& fallback) const;
    virtual std::u16string GetString(const std::u16string& name) const;
    // Copies the whole list on each call; a caller in a loop should keep the result.
    virtual StringVector GetStringVector(const std::u16string& name) const;
    virtual void SetBoolean(const std::u16string& name, bool value);
    virtual void SetInteger(const std::u16string& name, int32_t value);
    virtual void SetDouble(const std::u16string& name, double value);
    virtual void SetString(const std::u16string& name, const std::u16string& value);
    virtual void SetStringVector(const std::u16string& name, const StringVector& value);
    virtual bool HasString(const std::u16string& name) const;
    virtual bool HasInteger(const std::u16string& name) const;
    virtual bool HasBoolean(const std::u16string& name) const;
    virtual bool HasDouble(const std::u16string& name) const;
    virtual bool HasStringVector(const std::u16string& name) const;
    virtual void ClearAll();

    // The tables, for the properties writers (ascending name order).
    const std::map<std::u16string, bool>& Booleans() const { return booleans_; }
    // The references from these accessors follow later Set and ClearAll calls and must not outlive
    // this object. Do not erase or clear entries while iterating over them.
    const std::map<std::u16string, int32_t>& Integers() const { return integers_; }
    const std::map<std::u16string, double>& Doubles() const { return doubles_; }
    const std::map<std::u16string, std::u16string>& Strings() const { return strings_; }
    const std::map<std::u16string, StringVector>& StringVectors() const { return stringVectors_; }

private:
    // A further value type needs its own map here, and ClearAll must empty it as well.
    std::map<std::u16string, StringVector> stringVectors_;
    std::map<std::u16string, bool> booleans_;
    std::map<std::u16string, std::u16string> strings_;
    std::map<std::u16string, int32_t> integers_;
    std::map<std::u16string, double> doubles_;
};

} // namespace Ruba
