#!/usr/bin/env python3
"""Where the time of a test run went: the build's wall time and
compile-seconds (from Ninja's log), the test wall time, and the ten test
programs with the largest sums of case times (from CTest's JUnit record),
every case that skipped (a case of an engine or tool that CI has should
never skip there), and last the failure lines of every case that failed, so
that the tail of a long log still says why."""
import collections
import sys
import xml.etree.ElementTree as ET


def compile_seconds(ninja_log):
    # Ninja's log keeps every run; the last line of an output is its latest.
    last = {}
    with open(ninja_log) as f:
        for line in f:
            if line.startswith('#'):
                continue
            parts = line.rstrip('\n').split('\t')
            if len(parts) >= 4:
                last[parts[3]] = (int(parts[1]) - int(parts[0])) / 1000.0
    objects = sum(t for p, t in last.items() if p.endswith(('.o', '.gch')))
    tests = sum(t for p, t in last.items() if p.endswith(('.o', '.gch')) and 'Test.dir' in p)
    return sum(last.values()), objects, tests


def program_sums(junit):
    sums = collections.Counter()
    counts = collections.Counter()
    skipped = []
    failed = []
    for case in ET.parse(junit).getroot().iter('testcase'):
        name = case.get('name', '')
        if case.get('status') == 'notrun' and case.find('skipped') is not None:
            skipped.append(name)
        if case.get('status') == 'fail' or case.find('failure') is not None:
            out = case.find('system-out')
            failed.append((name, out.text if out is not None and out.text else ''))
        program = name.split('.', 1)[0]
        sums[program] += float(case.get('time', '0') or 0)
        counts[program] += 1
    return sums, counts, skipped, failed


def failure_lines(output, limit=40):
    """The lines of a gtest case's output from each failure on, up to limit."""
    lines = output.splitlines()
    picked = []
    for i, line in enumerate(lines):
        if 'Failure' in line or 'failed' in line.lower() or 'Segmentation' in line or 'Timeout' in line:
            picked.extend(j for j in range(i, min(i + 8, len(lines))) if j not in picked)
        if len(picked) >= limit:
            break
    return [lines[j] for j in picked][:limit] if picked else lines[-limit:]


def main():
    ninja_log, junit, build_wall, test_wall = sys.argv[1:5]
    print('== where the time went ==')
    print('build wall time: %s s' % build_wall)
    try:
        steps, objects, tests = compile_seconds(ninja_log)
        print('build steps: %.0f s summed, of which compiles %.0f s (test programs %.0f s)' % (steps, objects, tests))
    except OSError as e:
        print('build steps: no Ninja log (%s)' % e)
    print('test wall time: %s s' % test_wall)
    try:
        sums, counts, skipped, failed = program_sums(junit)
    except (OSError, ET.ParseError) as e:
        print('test programs: no CTest record (%s)' % e)
        return
    print('test cases: %d, %.0f s summed' % (sum(counts.values()), sum(sums.values())))
    print('the ten test programs with the largest sums of case times:')
    for program, total in sums.most_common(10):
        print('  %8.1f s  %5d cases  %s' % (total, counts[program], program))
    print('skipped cases: %d' % len(skipped))
    for name in skipped:
        print('  ' + name)
    print('failed cases: %d' % len(failed))
    for name, output in failed:
        print('  ' + name)
        for line in failure_lines(output):
            print('    | ' + line)


if __name__ == '__main__':
    main()
