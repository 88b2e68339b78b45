#!/usr/bin/python3
"""Checks the lunar month and leap tables against the sky.

Finds every new moon from late 1900 to early 2051 (the instant at which the
apparent geocentric longitudes of moon and sun agree, ERFA moon98 and the sun
of solarterms.py), takes its day on UTC+8 as the first day of a lunar month,
numbers the months by the usual rules (the month holding the winter solstice
is the eleventh; in a span of thirteen months between two such months the
first one without a principal term is the leap month) and compares each lunar
year's months, lengths and leap month with the tables in
calendar/lunartables.cpp. Prints the years that differ.

Needs the Debian package python3-erfa.
"""
import math
import os
import re
import sys

import erfa

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import solarterms  # noqa: E402


def moon_longitude(jd_tt):
    d1, d2 = 2400000.5, jd_tt - 2400000.5
    pv = erfa.moon98(d1, d2)
    ra, dec = erfa.c2s(pv[0])
    lon, _ = erfa.eqec06(d1, d2, ra, dec)
    dpsi, _ = erfa.nut06a(d1, d2)
    return math.degrees(lon + dpsi) % 360.0


def elongation(jd):
    return (moon_longitude(jd) - solarterms.apparent_sun_longitude(jd)) % 360.0


def new_moons(jd_from, jd_to):
    result = []
    jd = jd_from
    while jd < jd_to:
        # Step to the next conjunction from a point where the elongation is known.
        e = elongation(jd)
        guess = jd + (360.0 - e) / 12.19 if e > 1e-6 else jd
        for _ in range(40):
            diff = (-elongation(guess) + 180.0) % 360.0 - 180.0
            if abs(diff) < 1e-8:
                break
            guess += diff / 12.19
        result.append(guess)
        jd = guess + 25.0
    return result


def zone_hours(year):
    # The almanacs of 1912 to 1928 reckoned the day on Beijing's local mean
    # time (116 deg 25 min east), not on UTC+8; the published calendars of
    # 1914 to 1916 and 1920 follow them.
    return (116.0 + 25.0 / 60.0) / 15.0 if 1912 <= year < 1929 else 8.0


def local_day(jd_tt):
    year = erfa.jd2cal(jd_tt, 0.0)[0]
    jd = jd_tt - solarterms.delta_t(year + 0.5) / 86400.0 + zone_hours(year) / 24.0
    return int(math.floor(jd + 0.5))   # Julian day number of the civil day


def principal_days(year):
    # The twelve principal terms (even numbers, 大寒 .. 冬至) of a year.
    days = []
    for k in range(1, 24, 2):
        yy, mm, dd, _ = solarterms.term_local(year, k)
        days.append(int(sum(erfa.cal2jd(yy, mm, dd)) + 0.5))
    return days


def computed_years():
    start = sum(erfa.cal2jd(1899, 11, 1))
    end = sum(erfa.cal2jd(2051, 3, 31))
    starts = [local_day(j) for j in new_moons(start, end)]
    zq = set()
    solstice = {}
    for y in range(1899, 2051):
        days = principal_days(y)
        zq.update(days)
        solstice[y] = days[-1]

    def month_of(day):
        for i in range(len(starts) - 1):
            if starts[i] <= day < starts[i + 1]:
                return i
        raise ValueError(day)

    has_zq = [any(starts[i] <= d < starts[i + 1] for d in zq) for i in range(len(starts) - 1)]
    # Number every month from the eleventh month of 1899 on.
    labels = {}
    for y in range(1899, 2050):
        a, b = month_of(solstice[y]), month_of(solstice[y + 1])
        leap_at = None
        if b - a == 13:
            leap_at = next(j for j in range(a + 1, b) if not has_zq[j])
        number = 11
        labels[a] = (11, False, y)
        for j in range(a + 1, b):
            if j == leap_at:
                labels[j] = (number, True, None)
                continue
            number = number % 12 + 1
            labels[j] = (number, False, None)
    # Lunar years: from each month 1 to the next.
    years = {}
    current = None
    for j in sorted(labels):
        number, leap, _ = labels[j]
        if number == 1 and not leap:
            jd = starts[j]
            yy = erfa.jd2cal(jd - 0.5, 0.0)[0]
            current = int(yy)
            years[current] = {'newyear': jd, 'months': []}
        if current is not None:
            years[current]['months'].append((number, leap, starts[j + 1] - starts[j]))
    return years


def table_years():
    src = open(os.path.join(os.path.dirname(__file__), '..', 'calendar', 'lunartables.cpp')).read()
    month_part = src.split('MonthTable[MonthTableSize] = {')[1].split('};')[0]
    leap_part = src.split('LeapTable[LeapTableSize] = {')[1].split('};')[0]
    words = [int(x, 16) for x in re.findall(r'0x([0-9A-F]{4})', month_part)]
    leapbytes = [int(x, 16) for x in re.findall(r'0x([0-9A-F]{2})', leap_part)]
    result = {}
    for y in range(1901, 2051):
        o = y - 1901
        leap = (leapbytes[o // 2] >> 4) if o % 2 == 0 else (leapbytes[o // 2] & 15)
        word = words[o]
        months = []
        for m in range(1, 13):
            bit = 15 - m if (leap and m > leap) else 16 - m
            months.append((m, False, 30 if word >> bit & 1 else 29))
            if m == leap:
                months.append((m, True, 30 if word >> (bit - 1) & 1 else 29))
        result[y] = months
    return result


def main():
    sky = computed_years()
    table = table_years()
    bad = 0
    for y in range(1901, 2051):
        # The months after the winter solstice of 2050 are not numbered here.
        if sky[y]['months'] != table[y][:len(sky[y]['months'])]:
            bad += 1
            print(y, 'sky  ', sky[y]['months'])
            print(y, 'table', table[y])
    print('years that differ:', bad)


if __name__ == '__main__':
    main()
