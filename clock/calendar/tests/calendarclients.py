#!/usr/bin/python3
"""velmora --calendar read by real calendar clients: Debian's khal lists the
events at the times clock-trace --day gives, in the place's zone and in
another; python3-icalendar reads every event back. Exits 77 (skipped) where
the client is missing.

usage: calendarclients.py khal|icalendar VELMORA CLOCK_TRACE
"""

import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import zoneinfo

SKIPPED = 77
ZURICH = ("47.3769", "8.5417", "Europe/Zurich", "Zürich")
# Spring forward in Zürich: the night from the 28th to the 29th is an hour shorter on the clock.
FIRST, DAYS = "2026-03-28", 2


def hour_title(ruler_text, hour):
    ruler, keyword = ruler_text.split(" - ", 1)
    return f"{ruler}{'n' if ruler == 'Sonne' else ''}stunde ({hour}.) – {keyword}"


def expected_hours(clock_trace, place, first, days):
    """The hours as clock-trace --day lists them: (begin, end, title, organ, words),
    begin and end aware datetimes (at Olten's table, the wall clock's in Zürich)."""
    zone = zoneinfo.ZoneInfo("Europe/Zurich")
    start = datetime.date.fromisoformat(first)
    hours = []
    for i in range(days):
        date = (start + datetime.timedelta(days=i)).isoformat()
        args = [clock_trace] + (["--place", ",".join(place[:3])] if place else []) + ["--day", date]
        out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            hour, d1, t1, d2, t2, ruler_text, organ, words = line.split("\t")

            def instant(d, t):
                if place:
                    return datetime.datetime.fromisoformat(f"{d}T{t}")
                return datetime.datetime.fromisoformat(f"{d}T{t}").replace(tzinfo=zone)

            hours.append((instant(d1, t1), instant(d2, t2), hour_title(ruler_text, hour), organ, words))
    return sorted(hours)


def write_calendar(velmora, home, place, first, days, name):
    config = os.path.join(home, "config", "planeten.example")
    os.makedirs(config, exist_ok=True)
    settings = os.path.join(config, "velmora.conf")
    if place:
        with open(settings, "w", encoding="utf-8") as f:
            f.write('[General]\nOrt="%s"\n' % ",".join(place))
    elif os.path.exists(settings):
        os.remove(settings)
    path = os.path.join(home, name)
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(home, "config"))
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    subprocess.run([velmora, "--calendar", path, "--from", first, "--days", str(days)], check=True, env=env)
    return path


def khal_lists(home, calendar_file, zone, first, days):
    """What khal lists after importing the file into a private configuration
    whose local zone is `zone`: (begin, end, title), as local datetimes."""
    work = tempfile.mkdtemp(dir=home)
    os.makedirs(os.path.join(work, "cal"))
    config = os.path.join(work, "config")
    with open(config, "w", encoding="utf-8") as f:
        f.write(f"""[calendars]
[[planeten]]
path = {work}/cal
type = calendar
[locale]
timeformat = %H:%M
dateformat = %Y-%m-%d
longdateformat = %Y-%m-%d
datetimeformat = %Y-%m-%d %H:%M
longdatetimeformat = %Y-%m-%d %H:%M
local_timezone = {zone}
default_timezone = {zone}
[sqlite]
path = {work}/khal.db
""")
    env = dict(os.environ, HOME=work, XDG_CONFIG_HOME=work, XDG_DATA_HOME=work, TZ=zone)
    subprocess.run(["khal", "-c", config, "import", "--batch", calendar_file], check=True, env=env,
                   capture_output=True)
    out = subprocess.run(["khal", "-c", config, "list", "--once", "--day-format", "",
                          "--format", "{start}\t{end}\t{title}", first, f"{days + 2}d"],
                         check=True, env=env, capture_output=True, text=True).stdout
    return [tuple(line.split("\t")) for line in out.splitlines() if line.strip()]


def as_listed(hours, zone, first_date, last_date):
    """The expected hours as khal writes them in the zone, those it lists in the range."""
    tz = zoneinfo.ZoneInfo(zone)
    listed = []
    for begin, end, title, _, _ in hours:
        b, e = begin.astimezone(tz), end.astimezone(tz)
        if e.date() >= first_date and b.date() <= last_date:
            listed.append((b.strftime("%Y-%m-%d %H:%M"), e.strftime("%Y-%m-%d %H:%M"), title))
    return sorted(listed)


def check_khal(velmora, clock_trace, home):
    if not shutil.which("khal"):
        print("khal is not installed: skipped")
        return SKIPPED
    failures = 0
    cases = [(ZURICH, FIRST, DAYS), (None, "2026-05-12", 2)]
    for place, first, days in cases:
        hours = expected_hours(clock_trace, place, first, days)
        if len(hours) != 24 * days:
            print(f"clock-trace lists {len(hours)} hours from {first}, not {24 * days}")
            return 1
        path = write_calendar(velmora, home, place, first, days, f"{first}.ics")
        first_date = datetime.date.fromisoformat(first)
        last_date = first_date + datetime.timedelta(days=days + 1)
        for zone in ("Europe/Zurich", "America/New_York"):
            listed = sorted(khal_lists(home, path, zone, first, days))
            want = as_listed(hours, zone, first_date, last_date)
            if listed != want:
                failures += 1
                print(f"khal in {zone}, from {first} ({place[3] if place else 'Olten'}):")
                for line in sorted(set(listed) ^ set(want))[:10]:
                    print("  ", "listed  " if line in listed else "expected", line)
            else:
                print(f"khal in {zone}: {len(listed)} hours from {first} as clock-trace --day gives them")
    return 1 if failures else 0


def check_icalendar(velmora, clock_trace, home):
    try:
        import icalendar
    except ImportError:
        print("python3-icalendar is not installed: skipped")
        return SKIPPED
    hours = expected_hours(clock_trace, ZURICH, FIRST, DAYS)
    path = write_calendar(velmora, home, ZURICH, FIRST, DAYS, "zuerich.ics")
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    events = [c for c in calendar.walk() if c.name == "VEVENT"]
    read = []
    uids = set()
    for event in events:
        begin, end = event.decoded("DTSTART"), event.decoded("DTEND")
        if begin.utcoffset() != datetime.timedelta(0) or end.utcoffset() != datetime.timedelta(0):
            print("not in UTC:", event["DTSTART"].to_ical())
            return 1
        geo = event["GEO"]
        if str(event["LOCATION"]) != "Zürich" or (round(geo.latitude, 4), round(geo.longitude, 4)) != (47.3769, 8.5417):
            print("place:", event["LOCATION"], geo.to_ical())
            return 1
        description = str(event["DESCRIPTION"])
        organ = description.split("\n")[0].removeprefix("Organ: ")
        words = description.split("\n")[1].removeprefix("Funktion: ")
        read.append((begin, end, str(event["SUMMARY"]), organ, words))
        uids.add(str(event["UID"]))
    if sorted(read) != hours:
        for line in sorted(set(read) ^ set(hours))[:10]:
            print("  ", "read    " if line in read else "expected", line)
        return 1
    if len(uids) != len(events):
        print("UIDs repeat")
        return 1
    print(f"python3-icalendar reads {len(events)} events as clock-trace --day gives them")
    return 0


def main():
    client, velmora, clock_trace = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as home:
        return (check_khal if client == "khal" else check_icalendar)(velmora, clock_trace, home)


if __name__ == "__main__":
    sys.exit(main())
