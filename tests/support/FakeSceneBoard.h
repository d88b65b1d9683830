#pragma once
// A stand-in for the board as scene objects see it: objects found by name from a list the
// test fills, the current board it reports, and a record of the emitters spawned, the camera animations
// started and the persons-behind signals.
#include <string>
#include <vector>

#include "game/world/objects/CDrawableObject.h"
#include "game/world/objects/CSceneBoard.h"

namespace testsupport {

class FakeSceneBoard : public CSceneBoard {
public:
    struct Spawn {
        float x = 0.0f;
        float y = 0.0f;
        std::string name;
        bool looped = false;
        Ruba::CDrawableObject* layerKey = nullptr;
        bool sorted = false;
    };
    struct Camera {
        std::string file;
        float delay = 0.0f;
    };

    CVector2 GetBoardOffset() override { return offset; }
    float GetBoardAlpha() override { return alpha; }
    int GetBoardKind() override { return kind; }
    Ruba::CDrawableObject* FindDrawableByName(const std::string& name) override {
        for (Ruba::CDrawableObject* object : objects)
            if (object->GetName() == name)
                return object;
        return nullptr;
    }
    MP_Emitter* SpawnEmitter(float x, float y, const std::string& name, bool looped,
                             Ruba::CDrawableObject* layerKey, bool sorted) override {
        spawns.push_back(Spawn{x, y, name, looped, layerKey, sorted});
        return nullptr;
    }
    void StartCameraAnimation(const std::string& file, float delay) override {
        cameras.push_back(Camera{file, delay});
    }
    CSceneBoard* GetCurrentSceneBoard() override { return current; }
    void SignalObjectGroup(Ruba::Graphics&, CSceneBoard* board) override { signals.push_back(board); }

    CVector2 offset;
    float alpha = 1.0f;
    int kind = 0;
    std::vector<Ruba::CDrawableObject*> objects; // not owned
    std::vector<Spawn> spawns;
    std::vector<Camera> cameras;
    std::vector<CSceneBoard*> signals;
    CSceneBoard* current = nullptr; // the board on the screen, as this board reports it
};

} // namespace testsupport
