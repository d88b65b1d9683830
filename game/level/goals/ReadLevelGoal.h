#pragma once
// One goal element of a level file as a goal record.
#include "game/level/goals/LevelGoal.h"

class CXmlNode;

// Most goals a level keeps and most ids one goal may enable; a file asking for more gets
// the first ones.
constexpr int kMaxLevelGoals = 64;

// The goal's attributes: "type", "need_count", "need_name" (not for the worker goals),
// "need_upgrade_level", "enabled" (0: hidden until another goal enables it), the ids of
// "enable_level_task_id", "start_dialog_xml" (kept only when it names a file inside the data
// folder) and "text", the id of the game text that is the goal's format. Numbers follow the
// C library's rules (malformed text reads 0); absent attributes keep the record's defaults.
LevelGoal ReadLevelGoal(const CXmlNode& element);
