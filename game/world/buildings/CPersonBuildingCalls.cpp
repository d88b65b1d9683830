/*
 * Passes a building's requests on to the CPerson given with the call. Most methods forward to a
 * person method and return its answer unchanged; two touch a field of the person directly. No
 * state is kept between calls, so an effect lasts only in the person.
 */
#include "game/world/buildings/CPersonBuildingCalls.h"

#include "game/world/buildings/CBuilding.h"
#include "game/world/persons/CPerson.h"

// The fallback goes unused here and in GetPosition, because the person itself supplies the point.
CVector2 CPersonBuildingCalls::GetProgressPanelPoint(CPerson& person, CVector2 /*fallback*/) {
    return person.GetProgressPanelPoint();
}

CVector2 CPersonBuildingCalls::GetPosition(CPerson& person, CVector2 /*fallback*/) {
    return person.GetPosition();
}

bool CPersonBuildingCalls::IsIdle(CPerson& person) {
    return person.IsIdle();
}

bool CPersonBuildingCalls::IsWorker(CPerson& person) {
    return person.IsWorker();
}

void CPersonBuildingCalls::PlayAttention(CPerson& person) {
    person.PlayAttention();
}

bool CPersonBuildingCalls::ShowsStayAtWork(CPerson& person) {
    return person.IsStayingAtWork();
}

void CPersonBuildingCalls::PlayStayAtWork(CPerson& person) {
    person.PlayStayAtWork();
}

void CPersonBuildingCalls::ResumeActionAnimation(CPerson& person) {
    person.ResumeActionAnimation();
}

void CPersonBuildingCalls::CelebrateBuilding(CPerson& person) {
    person.CelebrateBuilding();
}

void CPersonBuildingCalls::StopWork(CPerson& person, bool resetIdle) {
    person.StopWork(resetIdle);
}

void CPersonBuildingCalls::StartFright(CPerson& person, CVector2 source) {
    person.StartFright(source.x, source.y);
}

// Reads the person's flag as it stands at the time of the call.
bool CPersonBuildingCalls::StartedAsFirstWorker(CPerson& person) {
    return person.firstWorker;
}

void CPersonBuildingCalls::PlaceAt(CPerson& person, CVector2 point) {
    person.PlaceAt(point.x, point.y);
}

// The pointer handed on comes from a reference, so it is not null.
void CPersonBuildingCalls::StartWorkAt(CPerson& person, CBuilding& building) {
    person.StartWorkAt(&building);
}

// Only ever sets the flag; nothing in this class clears it again, and repeated calls change
// nothing.
void CPersonBuildingCalls::SetUncounted(CPerson& person) {
    person.uncounted = true;
}

void CPersonBuildingCalls::QueueStayUp(CPerson& person) {
    person.QueueStayUp();
}
