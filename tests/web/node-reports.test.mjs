// The game compiled for the browser plays as the native one: the headless build for node gives
// the native release build's report lines, to the hash, for every shipped level with the greedy
// pilot on seeds 1 to 3. A difference is a fault in one of the builds, never a tolerance.
//   node --test tests/web/node-reports.test.mjs      after scripts/web-build
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const run = promisify(execFile);
const root = join(import.meta.dirname, '..', '..');
const levels = readdirSync(join(root, 'content', 'levels')).filter((f) => f.endsWith('.json')).length;
const native = join(root, 'build', 'release', 'app', 'tollrace');
const node = join(root, 'build', 'web', 'node', 'tollrace_node.js');

async function play(command, args, seed, folder, name) {
  const report = join(folder, `${name}-${seed}.jsonl`);
  await run(command, [...args, '--headless', '--autoplay', '--pilot', 'greedy', '--seed', String(seed),
    '--levels', String(levels), '--report', report, '--prefs', join(folder, `${name}-${seed}.json`)],
  { cwd: root, maxBuffer: 64 << 20 });
  return readFileSync(report, 'utf8').trim().split('\n');
}

test('the node build reports what the native release build reports', async () => {
  // The native build of this very commit.
  await run('cmake', ['--build', '--preset', 'release', '--target', 'tollrace'], { cwd: root, maxBuffer: 64 << 20 });
  const folder = mkdtempSync(join(tmpdir(), 'tollrace-reports-'));
  try {
    const seeds = [1, 2, 3];
    const results = await Promise.all(seeds.flatMap((seed) => [
      play(native, [], seed, folder, 'native'),
      play(process.execPath, ['--no-experimental-fetch', node], seed, folder, 'node'),
    ]));
    seeds.forEach((seed, i) => {
      const [fromNative, fromNode] = [results[2 * i], results[2 * i + 1]];
      assert.equal(fromNative.length, levels, `seed ${seed}: the native build played ${fromNative.length} of ${levels} levels`);
      fromNative.forEach((line, level) => assert.equal(fromNode[level], line, `seed ${seed}, report line ${level + 1}`));
      assert.equal(fromNode.length, fromNative.length);
    });
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
