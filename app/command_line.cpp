/*
 * Declares the executable's options on a CLI11 app and ties each to a field of CommandLine that
 * parsing fills. The validators look at the raw text and return an empty string to accept it or
 * the message to show. They convert nothing for the caller: seed and start time stay text, and
 * main.cpp parses them again with the same functions, relying on the checks made here.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "engine/datetime/date_time.h"
#include "engine/datetime/time_zone.h"
#include "engine/random/random.h"

namespace Bowfolk {

namespace {

// The largest distance of a device's time zone from UTC, in minutes (UTC-12 to UTC+14).
constexpr int kMinZoneMinutes = -12 * 60;
constexpr int kMaxZoneMinutes = 14 * 60;

// The range in words: CLI11's own number checks print the largest double in full.
CLI::Validator FrameCount() {
    // from_chars must consume the whole text, so "12x" fails with its end not reached, and an
    // empty text or "2147483648" fails with an error code. "-1" parses but is below 0, which keeps
    // the field's default of -1 free to mean that no count was given.
    return CLI::Validator(
        [](std::string& text) {
            int value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            return error == std::errc() && at == end && value >= 0
                       ? std::string()
                       : "the number of frames must be a whole number from 0 to 2147483647, not " + text;
        },
        "FRAMES");
}

CLI::Validator Seed() {
    return CLI::Validator(
        [](std::string& text) {
            // The parsed number is dropped here. The field stays a string so that an empty one can
            // mean no seed was given, apart from a seed of 0.
            return Engine::Random::ParseSeed(text) ? std::string()
                                                   : "the seed must be a whole number from 0 to "
                                                     "18446744073709551615, not " +
                                                         text;
        },
        "UINT64");
}

CLI::Validator IsoTime() {
    return CLI::Validator(
        [](std::string& text) {
            // main.cpp dereferences the result of this same parse without testing it, so a text
            // that does not parse has to be stopped here.
            return Engine::DateTime::ParseIso(text, Engine::TimeZone::Utc())
                       ? std::string()
                       : "the start time must read as an ISO date and time, not " + text;
        },
        "ISO-8601");
}

}  // namespace

// CLI11 keeps references to the fields, so cmd must live until cli has parsed. An option left out
// keeps the default from CommandLine.
void AddOptions(CLI::App& cli, CommandLine& cmd) {
    cli.add_flag("--headless", cmd.headless, "Run without a window");
    cli.add_flag("--offline", cmd.offline, "Run as if the device had no network");
    cli.add_flag("--online", cmd.online, "Let a headless run use the network (time servers, remote config)");
    cli.add_option("--frames", cmd.frames, "Run this many frames, then quit")->check(FrameCount());
    cli.add_option("--data-dir", cmd.dataDir, "Directory for saves, preferences and logs");
    cli.add_option("--assets", cmd.assets, "Directory of the game's assets");
    cli.add_option("--seed", cmd.seed, "Seed of the shared random generator (0 to 18446744073709551615)")
        ->check(Seed());
    // The 120 is not set here: cmd.frames stays -1, and RunWindow in main.cpp chooses 120 when
    // there is neither a script nor a frame count.
    cli.add_option("--screenshot", cmd.screenshot,
                   "Draw --frames frames (120 by default), write the last one to this PNG file and quit");
    cli.add_option("--log-level", cmd.logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    cli.add_option("--script", cmd.script,
                   "Play the steps of this JSON script, then quit (exit status 1 when a step fails)");
    cli.add_option("--frame-times", cmd.frameTimes,
                   "Write one JSON line per frame to this file: its number, game time, wall time, the frame "
                   "thread's CPU time and page faults, and scene");
    // Negative ids are refused, so the default of -1 can only mean that the option was left out.
    cli.add_option("--notification-intent", cmd.notificationIntent,
                   "Start as if opened from the local notification with this id")
        ->check(CLI::NonNegativeNumber);
    // A headless run's device clock: today's date in UTC unless told otherwise, so a run about
    // days and hours (the calendar, the reminders) can be played at a chosen moment and zone.
    cli.add_option("--start-utc", cmd.startUtc,
                   "Headless: the device clock's UTC time at start, as 2026-03-07T12:00:00Z")
        ->check(IsoTime());
    // Both ends are allowed, -720 and 840. main.cpp turns the minutes into seconds: 330 becomes
    // 19800.
    cli.add_option("--utc-offset-minutes", cmd.utcOffsetMinutes,
                   "Headless: the device's time zone, in minutes east of UTC")
        ->check(CLI::Range(kMinZoneMinutes, kMaxZoneMinutes));
    cli.add_option("--profile-backend", cmd.profileBackend,
                   "Create or find the player's profile on the profile backend at this address (host:port)");
    cli.add_option("--time-server", cmd.timeServer,
                   "Ask only this SNTP server (host:port) for the time, also in a headless or offline run");
    // "ask" is the one accepted value; without the option the field is empty, which main.cpp reads
    // as not asking.
    cli.add_option("--consent", cmd.consent,
                   "ask: a headless run waits for its script to answer the terms window and the consent form "
                   "(otherwise it accepts and consents itself)")
        ->check(CLI::IsMember({"ask"}));
}

}  // namespace Bowfolk
