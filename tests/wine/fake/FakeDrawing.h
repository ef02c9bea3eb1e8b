#pragma once

// The state of the fake nanoCAD automation server: one small drawing, the
// selection set, a failure to inject, and what the server saw. It lives in
// fakenanocad.dll; the tests reach the same object through drawing().

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#ifdef FAKE_NANOCAD_BUILD
#define FAKE_NANOCAD_API __declspec(dllexport)
#else
#define FAKE_NANOCAD_API __declspec(dllimport)
#endif

namespace fake {

// {6B0F3E21-4C8A-4D5E-9A1B-2C3D4E5F6071}
inline constexpr CLSID serverClass = {
    0x6B0F3E21, 0x4C8A, 0x4D5E, {0x9A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71}};
inline constexpr const wchar_t* serverClassText = L"{6B0F3E21-4C8A-4D5E-9A1B-2C3D4E5F6071}";

using Point = std::array<double, 3>;

struct Entity {
    std::int32_t id = 0;
    std::string dxfType;       // what the selection filter matches: "LINE", "TEXT", ...
    std::u16string className;  // "AcDbLine", "AcDbPolyline", "AcDbText", ...
    Point start{};
    Point end{};
    std::vector<double> coordinates;
    bool closed = false;
    std::u16string text;
    std::int32_t alignment = 0;
    Point insertionPoint{};
    Point alignmentPoint{};
    bool erased = false;
};

// How the server hands out points and coordinates.
enum class ValueForm {
    doubles,         // an array of doubles
    variants,        // an array of variants holding doubles
    twoElements,     // points with elements 0 and 1 only
    textElement,     // element 1 a string
};

struct Drawing {
    std::u16string documentName;
    std::int32_t hostWindow = 0;
    std::vector<Entity> entities;
    std::vector<std::int32_t> pick;       // what the user picks, before the filter
    std::vector<std::int32_t> selection;  // the selection set
    ValueForm valueForm = ValueForm::doubles;

    // The operation that fails, with the error text it sets (none if empty).
    std::string failing;
    std::u16string failureText;
    bool refusesApplication = false;

    // Operations in the order they were called; an entry outside the listed
    // ones shows as "unlisted entry N".
    std::vector<std::string> calls;
    std::vector<std::int16_t> filterTypes;
    std::vector<std::u16string> filterData;
    int liveObjects = 0;
    int liveEntities = 0;
    int mostLiveEntitiesAtGetItem = 0;

    Entity* find(std::int32_t id) {
        for (Entity& entity : entities) {
            if (entity.id == id && !entity.erased) {
                return &entity;
            }
        }
        return nullptr;
    }

    std::int32_t add(Entity entity) {
        std::int32_t last = 0x100;
        for (const Entity& existing : entities) {
            last = existing.id > last ? existing.id : last;
        }
        entity.id = last + 1;
        entities.push_back(std::move(entity));
        return entities.back().id;
    }
};

FAKE_NANOCAD_API Drawing& drawing();

}  // namespace fake
