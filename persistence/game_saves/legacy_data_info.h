#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/io/prefs.h"

// Holders of one entry of the old key-value progress schema. Reads always go to the store; the
// value last written through a holder is only remembered. The wallet still keeps its currency
// balances through IntInfo, so writes are real, not only history.

// One typed entry of the preferences store under a fixed key.
template <typename T>
class DataInfo {
public:
    virtual ~DataInfo() = default;
    virtual void Save(T value) = 0;
    virtual T Load() const = 0;

    const std::string& Id() const { return id_; }
    T Value() const { return Load(); }
    void SetValue(T value) { Save(std::move(value)); }

protected:
    DataInfo(Engine::Prefs& prefs, std::string id) : prefs_(&prefs), id_(std::move(id)) {}

    Engine::Prefs* prefs_;
    std::string id_;
    T value_{};
};

// An integer entry; a write also flushes the store to disk, since currency balances live here.
class IntInfo final : public DataInfo<int32_t> {
public:
    IntInfo(Engine::Prefs& prefs, std::string id, int32_t defaultValue = 0)
        : DataInfo(prefs, std::move(id)), defaultValue_(defaultValue) {}
    void Save(int32_t value) override;
    int32_t Load() const override;

private:
    int32_t defaultValue_;
};

// A float entry; writes stay in memory until the store's owner saves.
class FloatInfo final : public DataInfo<float> {
public:
    FloatInfo(Engine::Prefs& prefs, std::string id, float defaultValue = 0.0f)
        : DataInfo(prefs, std::move(id)), defaultValue_(defaultValue) {}
    void Save(float value) override;
    float Load() const override;

private:
    float defaultValue_;
};

// A text entry; writes stay in memory until the store's owner saves.
class StringInfo final : public DataInfo<std::string> {
public:
    StringInfo(Engine::Prefs& prefs, std::string id, std::string defaultValue = {})
        : DataInfo(prefs, std::move(id)), defaultValue_(std::move(defaultValue)) {}
    void Save(std::string value) override;
    std::string Load() const override;

private:
    std::string defaultValue_;
};
