// voltaryn-cli as a script runs it: the real binary against its simulated meter. Where the CLI
// writes a data file, the same file is made in this process by the program's own recorder and
// list export over a simulated meter on the same clock, and the two must match byte for byte.
#include "cli/CliRun.h"
#include "common/NoEvents.h"
#include "common/LocalTime.h"
#include "cli/ReadingRecord.h"
#include "files/AtomicFile.h"
#include "files/ListExport.h"
#include "memory/ManualDownload.h"
#include "memory/SdDownload.h"
#include "meter/MeterSession.h"
#include "recording/Recorder.h"
#include "recording/RecordingFile.h"
#include "sim/SimulatedHidBackend.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <ranges>
#include <set>
#include <sstream>
#include <thread>

namespace voltaryn {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The simulated meter of the demo, on the demo's clock, connected as the CLI connects: found,
// then one poll rotation so that the reading holds the display.
struct DemoMeter {
    DemoMeter()
    {
        session.link.FindMeter();
        for (int tick = 0; tick < 3; ++tick)
            session.pollLoop.Tick();
    }

    std::chrono::system_clock::time_point now = DemoStart();
    sim::SimulatedMeter meter{[this] { return now; }};
    sim::SimulatedHidBackend backend{meter};
    MeterSession session{backend};
};

// The panel's recording: the poll every 100 ms, the recorder every second, the poll first when
// both fall due together; recording starts once the display has been read.
std::string WindowRecording(const std::filesystem::path& file, int interval, int maxRecords)
{
    DemoMeter demo;
    Recorder recorder(demo.session.reading, LocalTimeAt(demo.now).SecondOfDay());
    recorder.SetSampleTime(interval);
    recorder.StartRecording(file);
    for (int tick = 1; recorder.Recording() && recorder.RecCount() < maxRecords; ++tick) {
        demo.now += std::chrono::milliseconds(100);
        demo.session.pollLoop.Tick();
        if (tick % 10 == 0)
            recorder.Tick();
    }
    recorder.StopRecording();
    return FileBytes(file);
}

// A recording, the manual memory and an SD card file saved with --out are the files the panel and
// the list windows save.
TEST(CliFiles, RecordingsAndDownloadsAreTheWindowsFilesByteForByte)
{
    TempFolder folder;
    const Finished run =
        RunCli(folder, Demo({"record", (folder / "cli.txt").string(), "--interval", "2", "--max-records", "40"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "stopped as asked: nothing to tell when the error output is no terminal";
    const std::string expected = WindowRecording(folder / "window.txt", 2, 40);
    EXPECT_EQ(Lines(expected).size(), 41u);
    EXPECT_EQ(FileBytes(folder / "cli.txt"), expected);

    DemoMeter demo;
    testing::NoEvents events;
    RecordTable manual{ManualListTitles(), {}};
    DownloadManualRecords(demo.session.link, demo.session.commands, events,
                          [&](const RecordRow& row, int, int) { manual.rows.push_back(row); });
    struct : SdDownloadSink {
        void StartTime(const std::string&) override {}
        void Interval(const std::string&) override {}
        void Row(const RecordRow& row) override { table.rows.push_back(row); }
        void Progress(const std::string&) override {}
        RecordTable table;
    } sd;
    sd.table.header = RecordingTitles(demo.session.reading.RangeText, demo.session.reading.TempUnitText);
    DownloadSdFile(demo.session.link, events, 3, 3, sd);
    for (const auto& [args, table] : {std::pair<Args, const RecordTable&>{{"memory"}, manual}, {{"sd", "get", "3"}, sd.table}}) {
        OutputOf(folder, Demo(Join(args, {"--out", (folder / "cli.txt").string()})));
        ASSERT_TRUE(SaveGridFile(folder / "window.txt", table).Ok());
        EXPECT_GT(table.rows.size(), 2u);
        EXPECT_EQ(FileBytes(folder / "cli.txt"), FileBytes(folder / "window.txt")) << args[0];
    }
}

// However a recording ends, the file closes with whole lines, every record numbered in turn:
// Ctrl-C and SIGTERM between two ticks (keeping at least the records seen before the signal), and
// a meter that goes away. The runs go by the simulated clock, so a day's records take no real
// time: the test only waits for the first ones to reach the file.
TEST(CliRecording, EveryCompletedRecordIsKeptHoweverTheRecordingEnds)
{
    // The signal sent (0: none, the run ends by itself), the options, the exit code.
    const std::tuple<int, Args, int> cases[] = {
        {SIGINT, Demo({}), 0},
        {SIGTERM, Demo({}), 0},
        {0, Demo({"--demo-fault", "unplug-after=200"}), 1},
    };
    for (const auto& [sent, options, exitCode] : cases) {
        TempFolder folder;
        const std::filesystem::path file = folder / "run.txt";
        Args args = Join(options, {"record", file.string(), "--interval", "1"});
        if (sent != 0)
            args.insert(args.end(), {"--max-records", "36000"});  // stops short of a full file
        const CliProcess cli(folder, args);
        std::size_t seen = 0;
        while (sent != 0 && (seen = Lines(FileBytes(file)).size()) < 3)
            std::this_thread::yield();
        if (sent != 0)
            cli.Signal(sent);
        ASSERT_EQ(cli.Wait(), exitCode) << cli.Err();

        const std::string bytes = FileBytes(file);
        const std::vector<std::string> lines = Lines(bytes);
        EXPECT_GE(lines.size(), std::max<std::size_t>(seen, 3));
        if (sent != 0) {
            EXPECT_LT(lines.size(), 36001u) << "the signal, not the record limit, ended the run";
        }
        EXPECT_TRUE(bytes.ends_with("\r\n"));
        for (std::size_t n = 1; n < lines.size(); ++n)
            EXPECT_THAT(lines[n], ::testing::StartsWith(std::to_string(n) + '\t'));
    }
}

// The same records in each format: aligned for people, a header line for TSV and CSV.
TEST(CliOutput, EachFormatWritesTheSameRecords)
{
    TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {  // format, output
        {"text", "file  time               records  bytes\n"
                 "0     24/03/11 10:00:00  120      10182\n"
                 "1     24/03/12 10:00:00  5000     410342\n"},
        {"tsv", "file\ttime\trecords\tbytes\n0\t24/03/11 10:00:00\t120\t10182\n1\t24/03/12 10:00:00\t5000\t410342\n"},
        {"csv", "file,time,records,bytes\n0,24/03/11 10:00:00,120,10182\n1,24/03/12 10:00:00,5000,410342\n"},
        {"json", "{\"file\":0,\"time\":\"24/03/11 10:00:00\",\"records\":120,\"bytes\":10182}\n"
                 "{\"file\":1,\"time\":\"24/03/12 10:00:00\",\"records\":5000,\"bytes\":410342}\n"},
    };
    for (const auto& [format, output] : cases)
        EXPECT_THAT(RunCli(folder, Demo({"sd", "list", "--format", format})).out, ::testing::StartsWith(output)) << format;
}

// A limit reads as the comparator window's editors take it, and comes back as its grid shows it.
TEST(CliComparator, LimitsAreTakenAsTheWindowShowsThem)
{
    TempFolder folder;
    const std::pair<Args, const char*> cases[] = {  // limits, the entry as it shows then
        {{"--ohm-high", "1.2/4mOhm", "--ohm-low", "0/4mOhm", "--volt-high", "9.999", "--volt-low", "0"},
         R"({"entry":7,"ohm_high":"1.2 / 4 mOhm","ohm_low":"0 / 4 mOhm","volt_high":"9.999","volt_low":"0"})"},
        {{"--ohm-high", "12/40mohm", "--volt-low", "09.5"},
         R"({"entry":7,"ohm_high":"12 / 40 mOhm","ohm_low":"7.7 / 40 mOhm","volt_high":"14","volt_low":"9.5"})"},
        {{"--ohm-low", "350 / 400 Ohm", "--ohm-high", "399/400Ohm", "--volt-high", "75"},
         R"({"entry":7,"ohm_high":"399 / 400 Ohm","ohm_low":"350 / 400 Ohm","volt_high":"60","volt_low":"12"})"},
    };
    for (const auto& [limits, entry] : cases)
        EXPECT_EQ(OutputOf(folder, Demo(Join({"comparator", "set", "7", "--format", "json"}, limits))), entry + std::string("\n"));
}

// Every line a command writes in JSON is one object, with the fields a script looks for. A reading
// has the same fields in the same order whichever command read it: numbers as JSON numbers, each
// unit in a field of its own, times in ISO 8601.
TEST(CliOutput, JsonLinesAreObjectsAndEveryReadingHasTheSameSchema)
{
    TempFolder folder;
    const std::tuple<Args, std::size_t, const char*> cases[] = {  // command, lines, a field of each
        {{"read", "--count", "5", "--interval", "0"}, 5, "voltage_unit"},
        {{"memory"}, 12, "voltage_unit"},
        {{"sd", "get", "0"}, 120, "voltage_unit"},
        {{"info"}, 1, "identification"},
        {{"devices", "--demo-meters", "3"}, 3, "path"},
        {{"sd", "list"}, 4, "records"},
        {{"comparator", "get", "7"}, 1, "ohm_low"},
        {{"clock", "sync"}, 1, "offset_seconds"},
        {{"interval", "set", "9"}, 1, "interval"},
        {{"average", "set", "off"}, 1, "average"},
    };
    std::vector<std::string> keys;  // of the first reading
    for (const auto& [args, count, field] : cases) {
        SCOPED_TRACE(args[0]);
        const bool readings = field == std::string("voltage_unit");
        const std::vector<std::string> lines = Lines(OutputOf(folder, Demo(Join(args, {"--format", "json"}))));
        EXPECT_EQ(lines.size(), count);
        for (const std::string& line : lines) {
            const nlohmann::ordered_json record = nlohmann::ordered_json::parse(line, nullptr, false);
            EXPECT_TRUE(record.is_object() && record.contains(field)) << line;
            if (!readings)
                continue;
            std::vector<std::string> names;
            for (const auto& [name, value] : record.items())
                names.push_back(name);
            if (keys.empty())
                keys = names;
            EXPECT_EQ(names, keys) << line;
        }
        if (!readings || lines.size() < 2)
            continue;
        const nlohmann::ordered_json second = nlohmann::ordered_json::parse(lines[1]);
        EXPECT_EQ(second["no"], 2);
        for (const char* number : {"voltage", "resistance", "current", "temperature", "total_capacity"})
            EXPECT_TRUE(second[number].is_number()) << number << ": " << second[number];
        EXPECT_EQ(second["voltage_unit"], "V");
        EXPECT_EQ(second["temperature_unit"], "°C");
        EXPECT_THAT(second["time"].get<std::string>(),
                    ::testing::MatchesRegex(args[0] == "memory" ? "[0-9]{2}:[0-9]{2}:[0-9]{2}" : "[0-9]{4}-[0-9]{2}-[0-9]{2}T.*"));
        EXPECT_TRUE(second["day"].is_number());
    }
    EXPECT_EQ(std::get<cli::Number>(cli::NumberValue("-0000")).text, "0");
    EXPECT_EQ(std::get<cli::Number>(cli::NumberValue("  012.50")).text, "12.50");
    EXPECT_FALSE(std::holds_alternative<cli::Number>(cli::NumberValue(" OL "))) << "an overload is no number";
}

// Each failure has its exit code and one line on the error output; the output holds what was
// read before it.
TEST(CliOutput, FailuresHaveTheirExitCodes)
{
    TempFolder folder;
    const std::string unwritable = (folder / "no-such-folder" / "file.txt").string();
    const std::vector<Finished> runs = ExpectRefusals(folder, Demo({}), {
        {{"bogus"}, 2, "unknown command \"bogus\""},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"read", "--bogus"}, 2, "unknown option --bogus (see voltaryn-cli read --help)"},
        {{"--db", "x.db", "cells", "--batch", "b"}, 2, "--db belongs after the subcommand cells (see voltaryn-cli cells --help)"},
        {{"--db=x.db", "queue", "list"}, 2, "--db belongs after the subcommand queue list"},
        {{"cells", "-o", "cells.csv", "--batch", "b"}, 2, "unknown option -o (see voltaryn-cli cells --help)"},
        {{"cells", "--batch", "b", "--bacth=c"}, 2, "unknown option --bacth"},
        {{"cells", "--batch", "b", "extra"}, 2, "unexpected argument \"extra\""},
        {{"sd", "bogus"}, 2, "unknown command \"bogus\" (see voltaryn-cli sd --help)"},
        {{"interval", "set", "0"}, 2, "SECONDS must be a whole number from 1 to 255, not 0"},
        {{"read", "-n", "1.5"}, 2, "--count must be a whole number from 0 to 1000000, not 1.5"},
        {{"read", "--count", "18446744073709551616"}, 2, "--count must be a whole number from 0 to 1000000, not 18"},
        {{"read", "-i", "nan"}, 2, "--interval must be 0 or a number of seconds from 0.001 to 86400, not nan"},
        {{"read", "--interval", "inf"}, 2, "not inf"},
        {{"read", "--interval", "0.0001"}, 2, "not 0.0001"},
        {{"memory", "-o", ""}, 2, "--output must name a file"},
        {{"erase"}, 2, "--yes"},
        {{"comparator", "set", "1", "--ohm-high", "12.345/4mOhm"}, 2, "does not fit the 4 mOhm range"},
        {{"comparator", "set", "1", "--ohm-high", "1.2/5mOhm"}, 2, "no value/range"},
        {{"comparator", "set", "1", "--volt-low", "100"}, 2, "no voltage limit"},
        {{"comparator", "set", "1", "--volt-high", "2", "--volt-low", "3"}, 2, "low voltage limit lies above"},
        {{"comparator", "set", "1", "--ohm-high", "1/4mOhm", "--ohm-low", "2/40mOhm"}, 2, "low resistance limit"},
        {{"sd", "get", "9"}, 2, "no file 9"},
        {{"--demo-fault", "no-meter", "read"}, 3, "no meter found"},
        {{"--device", "sim:meter2", "info"}, 3, "no meter at sim:meter2"},
        {{"--demo-fault", "unplug-after=20", "read", "--count", "100", "--interval", "0"}, 1, "stopped answering"},
        {{"--demo-fault", "silent-after=8", "memory"}, 1, "stopped answering after 4 of 12 records"},
        {{"--demo-fault", "garbage-after=20", "read", "--count", "100", "--interval", "0"}, 1, "answered nonsense"},
        {{"--demo-fault", "garbage-after=8", "-f", "json", "read", "-n", "3", "-i", "0.1"}, 1,
         "the meter answered nonsense: the display's voltage field shows \"9??.?\""},
        {{"--demo-fault", "garbage-after=8", "memory"}, 1,
         "the meter answered nonsense: manual record 5 of 12: its voltage field holds code 0xB4"},
        {{"--demo-fault", "garbage-after=8", "sd", "get", "1"}, 1, "the meter answered nonsense: SD file 1: "},
        {{"--demo-fault", "garbage-after=12", "sd", "get", "1"}, 1,
         "the meter answered nonsense: SD file 1: byte 362 holds code 0x1F"},
        {{"--demo-fault", "no-card", "sd", "list"}, 1, "no SD card"},
        {{"record", unwritable}, 4, "Cannot create"},
        {{"memory", "--out", unwritable}, 4, "Cannot create"},
    });
    for (const Finished& run : runs) {
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.out.find_first_of(std::string("\0\x01\x1f\x7f", 4)), std::string::npos) << "no junk rows: " << run.err;
    }
    const Finished& unplugged = runs.at(25);  // unplug-after=20 while reading
    EXPECT_EQ(Lines(unplugged.out).size(), 6u) << "the readings taken before the meter went away stand";
    const Finished noMeter = RunCli(folder, Demo({"--demo-fault", "no-meter", "devices", "-f", "json"}));
    EXPECT_EQ(noMeter.exitCode, 0) << "no meter is an empty list";
    EXPECT_EQ(noMeter.out + noMeter.err, "");
}

// A download cut short, by a silent meter or by nonsense, leaves the file it would replace as it
// was, and keeps the whole records that arrived beside it; a whole download replaces it.
TEST(CliFiles, AFailedDownloadLeavesTheOldFile)
{
    TempFolder folder;
    const std::filesystem::path file = folder / "keep.txt";
    // The run, its exit code, and the lines of the partial file beside the old one: the header and
    // the records that arrived (0: no partial file).
    const std::tuple<Args, int, std::size_t> cases[] = {
        {{"--demo-fault", "silent-after=8", "memory", "-o", file.string()}, 1, 5},
        {{"--demo-fault", "garbage-after=8", "memory", "-o", file.string()}, 1, 5},
        {{"--demo-fault", "garbage-after=20", "-f", "csv", "sd", "get", "1", "--out", file.string()}, 1, 7},
        {{"--demo-fault", "silent-after=3", "memory", "-o", file.string()}, 1, 0},
        {{"memory", "-o", file.string()}, 0, 0},
    };
    for (const auto& [args, exitCode, partialLines] : cases) {
        std::filesystem::remove(PartialName(file));
        { std::ofstream(file) << "old\n"; }
        const Finished run = RunCli(folder, Demo(args));
        EXPECT_EQ(run.exitCode, exitCode) << run.err;
        EXPECT_EQ(FileBytes(file) == "old\n", exitCode != 0) << run.err;
        EXPECT_EQ(std::filesystem::exists(PartialName(file)), partialLines > 0) << run.err;
        if (partialLines > 0) {
            EXPECT_EQ(Lines(FileBytes(PartialName(file))).size(), partialLines) << run.err;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "."), {}), 3 + (partialLines > 0 ? 1 : 0))
            << "out, err and the file: no temporary file is left";
    }
}

// --output writes the bytes the standard output would get, in the format --format names or the
// file's extension implies; other names get the window's data file.
TEST(CliOutput, AFileHoldsWhatTheOutputWouldShow)
{
    TempFolder folder;
    const std::string csv = RunCli(folder, Demo({"-f", "csv", "memory", "-o", "-"})).out;  // - is the standard output
    const std::string json = RunCli(folder, Demo({"-f", "json", "memory"})).out;
    const std::tuple<Args, std::string, const std::string&> cases[] = {  // command, file, what it holds
        {{"-f", "csv", "memory"}, "x.txt", csv},
        {{"memory"}, "x.csv", csv},
        {{"memory"}, "x.JSONL", json},
        {{"--format", "json", "memory"}, "x.csv", json},
    };
    for (const auto& [args, file, expected] : cases) {
        ASSERT_EQ(RunCli(folder, Demo(Join(args, {"--output", (folder / file).string()}))).exitCode, 0);
        EXPECT_EQ(FileBytes(folder / file), expected) << file;
    }
}

// A station with two meters: devices lists both, and --device picks the second.
TEST(CliDevices, DevicePicksTheSecondOfTwoMeters)
{
    TempFolder folder;
    EXPECT_EQ(OutputOf(folder, Demo({"--demo-meters", "2", "devices", "--format", "tsv"})),
              "path\tvendor_id\tproduct_id\nsim:meter\t1005\t0033\nsim:meter2\t1005\t0033\n");
    EXPECT_EQ(OutputOf(folder, Demo({"--demo-meters", "2", "--device", "sim:meter2", "info", "--format", "csv"})),
              "identification,device,connection,range\nKAV 71K,sim:meter2,connected,400 mOhm\n");
}

// --demo-cells brings the simulated meter without --demo and puts a stream of cells on its probes:
// open probes show no resistance (overload), then cells; the same seed reads the same, another
// seed otherwise. The demo's other knobs still need a simulated meter, and --demo-days the cells.
TEST(CliDemoCells, ASeededStreamOfCellsWithoutDemo)
{
    TempFolder folder;
    const auto readCells = [&folder](const Args& cells) {
        return OutputOf(folder, Join(cells, {"--demo-time", DemoTime, "read", "--count", "20", "--interval", "1", "--format", "tsv"}));
    };
    const std::string first = readCells({"--demo-cells"});
    EXPECT_EQ(readCells({"--demo-cells=1"}), first);
    EXPECT_NE(readCells({"--demo-cells", "2"}), first);
    std::set<bool> overloads;
    for (const std::string& line : Lines(first) | std::views::drop(1))
        overloads.insert(line.find("\tV\t\tmOhm\t") != std::string::npos);
    EXPECT_EQ(overloads, (std::set<bool>{false, true})) << first;

    ExpectRefusals(folder, {}, {
        {{"--demo-meters", "2", "devices"}, 2, "--demo-meters requires --demo"},
        {{"--demo-cells=-1", "info"}, 2, "--demo-cells must be a whole number from 0 to"},
        {{"--demo-cells", "--demo-days", "0", "info"}, 2, "--demo-days must be a whole number from 1 to 3650, not 0"},
        {{"--demo-cells", "--demo-days", "a week", "info"}, 2, "--demo-days must be a whole number from 1 to 3650"},
        {{"--demo", "--demo-days", "14", "info"}, 2, "--demo-days requires --demo-cells"},
    });
}

// --demo-string, like --demo-cells, brings the simulated meter and puts a seeded battery string on
// its probes: block readings near 13.6 V, strap readings of a few mV on the 4 mOhm range with 1 µOhm
// digits. It cannot go with --demo-cells; --demo-blocks needs it and keeps to 1..1000.
TEST(CliDemoString, ASeededStringOfBlocksAndStraps)
{
    TempFolder folder;
    const auto readString = [&folder](const Args& string) {
        return OutputOf(folder, Join(string, {"--demo-time", DemoTime, "read", "--count", "40", "--interval", "1", "--format", "json"}));
    };
    const std::string first = readString({"--demo-string"});
    EXPECT_EQ(readString({"--demo-string=1", "--demo-blocks", "24"}), first);
    EXPECT_NE(readString({"--demo-string", "2"}), first);
    std::set<std::string> seen;
    for (const nlohmann::json& reading : JsonLines(first)) {
        const double volts = reading["voltage"];
        const double milliOhms = reading["resistance"].is_number() ? reading["resistance"].get<double>() : 1e9;
        if (volts < 0.5 && milliOhms < 0.3 && reading["range"] == "4 mOhm")
            seen.insert("strap");
        if (volts >= 13.4 && volts <= 13.8 && milliOhms >= 4 && milliOhms <= 8)
            seen.insert("block");
    }
    EXPECT_EQ(seen, (std::set<std::string>{"block", "strap"})) << first;

    ExpectRefusals(folder, {}, {
        {{"--demo-cells", "--demo-string", "info"}, 2, "--demo-cells excludes --demo-string"},
        {{"--demo-string", "--demo-blocks", "0", "info"}, 2, "--demo-blocks must be a whole number from 1 to 1000, not 0"},
        {{"--demo-string", "--demo-blocks", "1001", "info"}, 2, "--demo-blocks must be a whole number from 1 to 1000"},
        {{"--demo", "--demo-blocks", "24", "info"}, 2, "--demo-blocks requires --demo-string"},
        {{"--demo-string", "--demo-days", "14", "info"}, 2, "--demo-days requires --demo-cells"},
    });
}

// Sorting on the simulated cell bench: every capture is one JSON line with its cell, number and
// grade, committed to the database; a second run goes on numbering the same batch; cells and
// batches read the database back.
TEST(CliSorting, CapturesAreGradedStoredAndListed)
{
    TempFolder folder;
    const std::string db = "sqlite://" + (folder / "cells.db").string();
    const auto sort = [&](const std::string& seed, const char* count) {
        return RunCli(folder, {"--demo-cells=" + seed, "--demo-time", DemoTime, "-f", "json", "sort", "--batch",
                               "lot 7", "--db", db, "--count", count});
    };
    const Finished first = sort("1", "20");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_THAT(first.err, ::testing::MatchesRegex("creating batch \"lot 7\"\n"
                                                   "(voltaryn-cli: (lifted too early|unstable contact), nothing captured: "
                                                   "place the cell again\n)*"
                                                   "sorted 20 cells in [0-9]+ s: [0-9]+ cells an hour\n"));
    long long number = 0;
    for (const nlohmann::json& capture : JsonLines(first.out)) {
        EXPECT_EQ(capture["batch"], "lot 7");
        EXPECT_EQ(capture["number"], ++number);
        EXPECT_EQ(capture["cell"], CellName(number));
        EXPECT_TRUE(capture["voltage_v"].is_number() && capture["resistance_mohm"].is_number()) << capture;
        EXPECT_THAT(capture["time"].get<std::string>(), ::testing::StartsWith("2024-03-1"));
        const double mohm = capture["resistance_mohm"];
        const double volts = capture["voltage_v"];
        const char* grade = volts < 2.5 || mohm > 60 ? "Reject" : mohm <= 25 ? "A" : mohm <= 40 ? "B" : "C";
        EXPECT_EQ(capture["grade"], grade) << capture;
    }
    EXPECT_EQ(number, 20);
    const Finished more = sort("2", "3");
    ASSERT_EQ(more.exitCode, 0) << more.err;
    EXPECT_EQ(JsonLines(more.out).back()["number"], 23) << "numbering goes on in the batch";
    EXPECT_THAT(more.err, Not(HasSubstr("creating"))) << "the batch is there";

    const std::vector<std::string> cells = Lines(OutputOf(folder, {"-f", "csv", "cells", "--batch", "lot 7", "--db", db}));
    ASSERT_EQ(cells.size(), 1u + 23u);
    EXPECT_EQ(cells.front(), "batch,cell,number,voltage_v,resistance_mohm,range,temperature_c,grade,time,capacity_mah,pack,"
                            "recheck_voltage_v,days,mv_per_day,self_discharge");
    const nlohmann::json batch = nlohmann::json::parse(OutputOf(folder, {"-f", "json", "batches", "--db", db}));
    EXPECT_EQ(batch["batch"], "lot 7");
    EXPECT_EQ(batch["cells"], 23);
}

// Scanned IDs name the cells in turn; an ID seen before, or a cell's number in any spelling, adds
// a measurement to its cell, and a capture with no ID waiting gets the next free number. A scan the
// name rule refuses is told and not taken; a label a spreadsheet would run stays text in TSV and CSV.
TEST(CliSorting, ScannedIdsNameTheCellsAndARetestAddsToTheSameCell)
{
    TempFolder folder;
    const std::string db = "sqlite://" + (folder / "cells.db").string();
    Write(folder / "scanned", "SN-A1\r\nSN-A2\nSN-A1\n\x1b[2J\n#0002\n 0004 \n=1+2\n");
    const Finished sorted = RunCli(folder, CellBench({"-f", "tsv", "sort", "--batch", "b", "--db", db, "--count", "7", "--ids"}),
                                   (folder / "scanned").string());
    ASSERT_EQ(sorted.exitCode, 0) << sorted.err;
    EXPECT_THAT(sorted.err, HasSubstr("scanned ID refused, scan it again: the cell ID holds the control character U+001B\n"));
    std::vector<std::string> named;
    for (const std::string& line : Lines(sorted.out) | std::views::drop(1))
        named.push_back(line.substr(line.find('\t') + 1, line.find('\t', line.find('\t') + 1) - line.find('\t') - 1));
    EXPECT_EQ(named, (std::vector<std::string>{"SN-A1", "SN-A2", "SN-A1", "SN-A2", "#0004", "'=1+2", "#0005"}))
        << "tab-separated output keeps a formula text too";
    const std::vector<std::string> cells = Lines(OutputOf(folder, {"-f", "csv", "cells", "--batch", "b", "--db", db}));
    ASSERT_EQ(cells.size(), 1u + 5u);
    EXPECT_THAT(cells[3], ::testing::StartsWith("b,'=1+2,3,"));
}

// A batch whose grade table holds no grade is refused by every command that grades or judges by
// it, in the one line the window tells too, rather than graded by the defaults.
TEST(CliSorting, ABatchWithoutGradesIsRefusedByEveryCommand)
{
    TempFolder folder;
    const std::string db = (folder / "cells.db").string();
    std::ofstream(folder / "none.json") << R"({"grades": [], "reject": {"name": "Reject", "colour": "#c62828"}})";
    const std::string told = "batch e has no grades: its grade table is empty";
    ExpectRefusals(folder, CellBench({}), {
        {{"sort", "--batch", "e", "--db", db, "--count", "1", "--grades", (folder / "none.json").string()}, 5, told},
        {{"sort", "--batch", "e", "--db", db, "--count", "1"}, 5, told},
        {{"stats", "--batch", "e", "--db", db}, 5, told},
        {{"pack", "--batch", "e", "--db", db, "-s", "1", "-p", "1"}, 5, told},
        {{"report", "--batch", "e", "-o", (folder / "e.pdf").string(), "--db", db}, 5, told},
    });
}

// A database in a folder this user cannot write is read by the commands that only read, and
// refused one line each by those that write; a database that is not there is not made. Run as
// root, the CLI runs as nobody, whom the permissions bind.
TEST(CliSorting, AReadOnlyDatabaseInAReadOnlyFolderIsReadByTheCommandsThatRead)
{
    using std::filesystem::perms;
    TempFolder folder;
    const std::filesystem::path shelf = folder / "shelf";
    const std::filesystem::path outbox = folder / "outbox";
    std::filesystem::create_directories(shelf);
    std::filesystem::create_directories(outbox);
    const std::string db = (shelf / "cells.db").string();
    OutputOf(folder, CellBench({"sort", "--batch", "lot", "--db", db, "--count", "3"}));
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms enterable = perms::owner_exec | perms::group_exec | perms::others_exec;
    std::filesystem::permissions(folder / ".", readable | enterable | perms::owner_write);
    std::filesystem::permissions(outbox, perms::all);
    std::filesystem::permissions(db, readable);
    std::filesystem::permissions(shelf, readable | enterable);
    const Args launcher = ::geteuid() == 0 ? Args{"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}
                                           : Args{};
    const std::string pdf = (outbox / "lot.pdf").string();
    const struct {
        Args args;
        int exitCode;
        const char* told;
    } runs[] = {
        {{"batches", "--db", db}, 0, ""},
        {{"cells", "--batch", "lot", "--db", db}, 0, ""},
        {{"stats", "--batch", "lot", "--db", db}, 0, ""},
        {{"report", "--batch", "lot", "--db", db, "-o", pdf}, 0, ""},
        {CellBench({"sort", "--batch", "lot", "--db", db, "--count", "1"}), 5, "cells.db"},
        {{"batches", "--db", (shelf / "none.db").string()}, 5, "There is no cell database at "},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.args[0] + " " + run.args[1]);
        const Finished done = RunCli(folder, run.args, "/dev/null", launcher);
        EXPECT_EQ(done.exitCode, run.exitCode) << done.err;
        EXPECT_THAT(done.err, HasSubstr(run.told));
        EXPECT_LE(Lines(done.err).size(), 1u) << done.err;
    }
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(shelf / "none.db"));
    std::filesystem::permissions(shelf, perms::owner_all);
}

// Each mistake and unusable database is told with its exit code (a sorting one in one line), a
// password never; a sorted batch's report is written.
TEST(CliSorting, MistakesAreToldWithTheirExitCodesAndTheBatchReportIsWritten)
{
    TempFolder folder;
    const std::string db = (folder / "cells.db").string();
    const std::string notes = (folder / "notes.db").string();
    const std::string pdf = (folder / "x.pdf").string();
    const std::string aFolder = (folder / "a folder").string();
    std::filesystem::create_directory(aFolder);
    std::ofstream(notes) << "not a database\n";
    const auto grades = [&folder](const std::string& name, const std::string& limits) {
        std::ofstream(folder / name) << R"({"grades": [{"name": "A", "colour": "#2e7d32", "maxResistance": 25},
                                           {"name": "B", "colour": "#9ccc65", )" << limits << R"(}],
                                           "reject": {"name": "Reject", "colour": "#c62828"}})";
        return (folder / name).string();
    };
    OutputOf(folder, CellBench({"sort", "--batch", "lot 9", "--db", db, "--count", "12"}));
    const std::vector<Finished> runs = ExpectRefusals(folder, CellBench({}), {
        {{"sort", "--db", db}, 2, "--batch is required"},
        {{"sort", "--batch", "x", "--db", db, "--count", "0"}, 2, "--count"},
        {{"cells", "--batch", "none", "--db", db}, 2, "there is no batch none"},
        {{"sort", "--batch", "x", "--db", db, "--grades", grades("empty.json", R"("minResistance": 40, "maxResistance": 25)")},
         2, "min resistance 40 is above max 25"},
        {{"sort", "--batch", "x", "--db", db, "--grades", grades("overlap.json", R"("maxResistance": 40)")}, 2,
         R"(overlap.json: grade 2 ("B"): overlaps grade 1 ("A"))"},
        {{"sort", "--batch", "x", "--db", db, "--grades", grades("never.json", R"("maxResistance": 20)")}, 2,
         R"(grade 2 ("B"): never matches)"},
        {{"sort", "--batch", "x", "--db", db, "--grades", grades("huge.json", R"("maxResistance": 1e400)")}, 2,
         "not valid JSON: number overflow parsing '1e400'"},
        {{"sort", "--batch", "x\x1b[31m", "--db", db}, 2, "--batch: the batch name holds the control character U+001B"},
        {{"sort", "--batch", "x", "--db", db, "--station", "a\u202eb"}, 2, "the station holds the control character U+202E"},
        {{"sort", "--batch", "x", "--db", db, "--operator", std::string(201, 'o')}, 2, "201 characters long; at most 200"},
        {{"cells", "--batch", " ", "--db", db}, 2, "the batch name is empty"},
        {{"batches", "--db", notes}, 5, "is not a Voltaryn database"},
        {{"batches", "--db", "postgresql://sorter:s3cret@127.0.0.1:1/cells"}, 5, "postgresql://sorter:***@127.0.0.1:1"},
        {{"batches", "--db", "mysql://x"}, 2, ""},
        {{"sort", "--batch", "x", "--db", db, "--grades", (folder / "none.json").string()}, 4,
         "Cannot read \"" + (folder / "none.json").string() + "\": No such file or directory"},
        {{"sort", "--batch", "x", "--db", db, "--grades", aFolder}, 4,
         "Cannot read \"" + aFolder + "\": Is a directory"},
    });
    for (const Finished& run : runs) {
        const bool passwordGiven = run.err.starts_with("voltaryn-cli: warning: every user of this computer can read");
        EXPECT_EQ(Lines(run.err).size(), passwordGiven ? 2u : 1u) << run.err;
        EXPECT_EQ(run.err.find("s3cret"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << "no control character reaches the terminal";
    }
    EXPECT_EQ(OutputOf(folder, {"-f", "tsv", "batches", "--db", db}).find("\nx\t"), std::string::npos)
        << "a refused run stores no batch";
    const std::vector<Finished> reports = ExpectRefusals(folder, {"report", "--batch"}, {
        {{"lot 9", "-o", (folder / "lot9.pdf").string(), "--db", db}, 0, ""},
        {{"none", "-o", pdf, "--db", db}, 2, "There is no batch \"none\""},
        {{"lot 9", "-o", (folder / "missing" / "x.pdf").string(), "--db", db}, 4, "x.pdf: No such file or directory"},
        {{"lot 9", "-o", aFolder, "--db", db}, 4, "cannot write " + aFolder + ": Is a directory"},
        {{"lot 9", "-o", pdf, "--db", notes}, 5, "is not a Voltaryn database"},
        {{"lot 9", "--db", db}, 2, "--output is required"},
    });
    for (const Finished& run : reports)
        EXPECT_THAT(run.err, Not(HasSubstr("QPainter"))) << "no warning of Qt's own reaches the terminal";
    EXPECT_EQ(FileBytes(notes), "not a database\n") << "a foreign file is left as it was";
    const std::string text = PdfText(folder / "lot9.pdf");
    for (const char* expected : {"Batch report: lot 9", "12 cells", "Grades", "Statistics", "Resistance", "Capacity: no values",
                                 "No pack has been saved from this batch.", "Report produced 20"})
        EXPECT_THAT(text, HasSubstr(expected));
}

} // namespace
} // namespace voltaryn
