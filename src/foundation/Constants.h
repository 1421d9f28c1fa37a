/*
 * Gathers the fixed names, tags, message types and numbers of the game in structs that serve as
 * namespaces and hold no instance data. Nearly all are compile-time constants, so the header can
 * be included anywhere without separate definitions; the version file name is the exception and is
 * put together at run time. The string_views point at literals and stay valid for the whole
 * program. Strings are matched by exact spelling, so a value must change together with whatever
 * data or code carries the same text.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Resource versions, groups and folders, and a few fixed times.
struct Const {
    // The dash belongs to the value: FILE_VERSION puts it straight after "allver".
    static constexpr std::string_view RES_VER = "-118";
    // Repeats the number of RES_VER as its own literal, so a change to one does not reach the
    // other.
    static constexpr std::string_view RES_GROUP = "game-118";
    static constexpr std::string_view RES_GROUP1 = "resources";
    static constexpr std::string_view RES_BASE = "config";
    static constexpr std::string_view ResTables = "tables";
    static constexpr float WaitForTime = 10.f;
    static constexpr float StartTimer = 1.f;
    static constexpr float UI_Fade_Time = 1.f;
    // "allver{0}.ver.txt" with RES_VER put in.
    static const std::string& FILE_VERSION();
};

// Gameplay constants.
struct ConstData {
    static constexpr engine::Vec3 PlyaerSpawnPos{0.f, 0.f, 0.f};
    static constexpr int ScoreBoardBaseScore = 10;
    static constexpr float SpawnDelayTime = 0.f;
    static constexpr float SpawnDelayTimeToSecond = 0.f;
    // The value differs from the constant's name, as it does for SwingTag below; search for the
    // value when tracing the tag in data.
    static constexpr std::string_view SawTag = "Respawn";
    static constexpr std::string_view SwingTag = "JumpingBoard";
    static constexpr std::string_view MagnetTag = "Magnet";
    static constexpr std::string_view Final = "Final";
    static constexpr std::string_view LieDown = "LieDown";
    // The same text as ObjectTagType::Player, so a tag compares equal to either; keep the two in
    // step.
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view HoleTag = "Hole";
    static constexpr std::string_view StairStartTag = "StairStart";
    static constexpr std::string_view StairEndTag = "StairEnd";
    static constexpr int AdsAddDiamondNumber = 1000;
    // Halves the y axis and leaves x and z at full size.
    static constexpr engine::Vec3 StairScale{1.f, 0.5f, 1.f};
    // Not derived from the y of StairScale, which is 0.5; changing one leaves the other alone.
    static constexpr float StairHeight = 0.3f;
    // Turns about the x axis alone.
    static constexpr engine::Vec3 StairRotate{-11.f, 0.f, 0.f};
    // An int, unlike the float times in Const, so a fraction would need a change of type.
    static constexpr int MagnetTime = 5;
    static constexpr float DefaultCameraDistance = 2.5f;
    static constexpr int DefaultBakcgroundId = 1001;
};

// Tags of road objects compared by the run's trigger code; each value is its name.
struct ObjectTagType {
    // Also the beginning of RoadEnd, RoadFall and RoadSoonEnd, so tags have to be compared whole
    // and not by prefix.
    static constexpr std::string_view Road = "Road";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view SoundPoint = "SoundPoint";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view HamB = "HamB";
    static constexpr std::string_view Ramp = "Ramp";
    static constexpr std::string_view RoadEnd = "RoadEnd";
    static constexpr std::string_view SpeedUp = "SpeedUp";
    // Likewise a prefix of the two tags that follow.
    static constexpr std::string_view Depart = "Depart";
    static constexpr std::string_view DepartFront = "DepartFront";
    static constexpr std::string_view DepartEnd = "DepartEnd";
    // Distinct from HamB above, which begins with the same letters.
    static constexpr std::string_view Ham = "Ham";
    // Not interchangeable with EMessageType::ChangeColor, which has the same name but a different
    // value.
    static constexpr std::string_view ChangeColor = "ChangeColor";
    static constexpr std::string_view ChangeColorShow = "ChangeColorShow";
    static constexpr std::string_view RoadFall = "RoadFall";
    static constexpr std::string_view ObsStar = "ObsStar";
    static constexpr std::string_view MissPoint = "MissPoint";
    static constexpr std::string_view RoadSoonEnd = "RoadSoonEnd";
    static constexpr std::string_view TutorialArrow = "TutorialArrow";
    static constexpr std::string_view Turntable = "Turntable";
    // The fans are numbered from 1 to 10 without a leading zero, so "TurntableFan1" is also the
    // start of "TurntableFan10"; a prefix test would take the tenth for the first.
    static constexpr std::string_view TurntableFan1 = "TurntableFan1";
    static constexpr std::string_view TurntableFan2 = "TurntableFan2";
    static constexpr std::string_view TurntableFan3 = "TurntableFan3";
    static constexpr std::string_view TurntableFan4 = "TurntableFan4";
    static constexpr std::string_view TurntableFan5 = "TurntableFan5";
    static constexpr std::string_view TurntableFan6 = "TurntableFan6";
    static constexpr std::string_view TurntableFan7 = "TurntableFan7";
    static constexpr std::string_view TurntableFan8 = "TurntableFan8";
    static constexpr std::string_view TurntableFan9 = "TurntableFan9";
    static constexpr std::string_view TurntableFan10 = "TurntableFan10";
    // Spelled without the second n of Turntable, in name and value alike, so a text search for
    // "Turntable" does not find it.
    static constexpr std::string_view UnFallTurtable = "UnFallTurtable";
    static constexpr std::string_view CurvedStart = "CurvedStart";
    // Begins in lower case, unlike the tags above; string_view comparison is case-sensitive.
    static constexpr std::string_view uvMoverStart = "uvMoverStart";
};

// Sound-effect names handed to the sound player.
struct SoundTagType {
    // The values follow no single pattern of case or wording, so a sound name cannot be worked out
    // from its constant: this one is lower case with an underscore, the next is
    // "SettlementFailed".
    static constexpr std::string_view Settlement_Star = "settlement_star";
    static constexpr std::string_view Settlement_Fail = "SettlementFailed";
    static constexpr std::string_view Revive_Count = "count";
    static constexpr std::string_view cheer = "cheer";
    static constexpr std::string_view HitTurntable = "HitTurntable";
    static constexpr std::string_view Add_Diamond_Sound = "add_diamond";
    static constexpr std::string_view Button_Click = "button_click";
    static constexpr std::string_view CaiDai = "caidai";
    // Differs from the tag ConstData::MagnetTag, which is "Magnet".
    static constexpr std::string_view Magnet = "MagnetBooster";
    // Lower case, while ConstData::Final is "Final"; the two do not compare equal.
    static constexpr std::string_view Final = "final";
    static constexpr std::string_view Swing = "swing";
    static constexpr std::string_view DiamondFly = "DiamondFly";
    static constexpr std::string_view Change = "change";
    static constexpr std::string_view Color = "color";
    static constexpr std::string_view End_diamond = "end_diamond";
    static constexpr std::string_view Green_Door = "Green_Door";
    static constexpr std::string_view Red_Door = "Red_Door";
    static constexpr std::string_view Money = "Money";
    static constexpr std::string_view Stair = "Stair";
    static constexpr std::string_view Cheer_4 = "cheer_4";
    static constexpr std::string_view Cheer_3 = "cheer_3";
    static constexpr std::string_view Rank = "rank";
    static constexpr std::string_view Revive_Fail = "revive_fail";
    static constexpr std::string_view Settlement_Money_Get = "settlement_money_get";
    static constexpr std::string_view Sigh = "sigh";
    // The spelling is part of the name handed over, so correcting it here alone would ask for a
    // different sound.
    static constexpr std::string_view Slot_mashine = "slot_mashine";
    static constexpr std::string_view sound_x3 = "sound_x3";
    static constexpr std::string_view sound_x4 = "sound_x4";
    // The x5 sound has two variants and no plain "sound_x5", so a name built as "sound_x" plus the
    // number works for 3 and 4 but not for 5.
    static constexpr std::string_view sound_x5_1 = "sound_x5_1";
    static constexpr std::string_view sound_x5_2 = "sound_x5_2";
    static constexpr std::string_view button_1 = "button_1";
    static constexpr std::string_view button_2 = "button_2";
    static constexpr std::string_view button_3 = "button_3";
    static constexpr std::string_view reward_car = "reward_car";
};

// Message types of the publish/subscribe dispatcher.
struct EMessageType {
    // Name and value share this spelling; a literal typed as "LanguageChangeUI" would be a
    // different message type.
    static constexpr std::string_view LanguagleChangeUI = "LanguagleChangeUI";
    static constexpr std::string_view InputIsEnable = "InputIsEnable";
    static constexpr std::string_view ClosePauseWndAndContinue = "ClosePauseWndAndContinue";
    static constexpr std::string_view UseShopItemCallback = "UseShopItemCallback";
    static constexpr std::string_view VIPRefresh = "VIPRefresh";
    static constexpr std::string_view UnlockAllSongsRefresh = "UnlockAllSongsRefresh";
    static constexpr std::string_view CheckShowBtn = "CheckShowBtn";
    static constexpr std::string_view ChangeModel = "ChangeModel";
    static constexpr std::string_view InitRandom = "InitRandom";
    static constexpr std::string_view PlayerInAir = "PlayerInAir";
    static constexpr std::string_view VIPFail = "VIPFail";
    // Empty on purpose: subscribers of it listen on the empty message type.
    static constexpr std::string_view ChangeColor = "";
};

// Its one value has the same text as EMessageType::InputIsEnable, so the two compare equal and
// name the same message type wherever types are told apart by text.
struct EMessageType2 {
    static constexpr std::string_view InputIsEnable = "InputIsEnable";
};

struct AssetBundleConfig {
    // The folder names here carry no slashes, so code that joins them into a path has to add the
    // separators.
    static constexpr std::string_view AssetBundlesFolderName = "AssetBundles";
    static constexpr std::string_view AssetBundleSuffix = "";
    static constexpr std::string_view AssetsFolderName = "AssetsPackage";
};

}  // namespace game
