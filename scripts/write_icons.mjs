#!/usr/bin/env node
// Writes the pictures of the sprites that the icon table maps to an icon of the icon set, one SVG
// file per sprite, "<out>/<atlas path>/<sprite name>.svg", where the picture loader looks after the
// resources folder. A sprite mapped to an icon the set lacks fails with the sprite's and the icon's
// names. Files written by an earlier run that the table no longer maps are removed.
//
//   node write_icons.mjs --table resources/SpriteIcons.json --icons <set>/icons.json --out <dir> [--stamp FILE]
import fs from 'node:fs';
import path from 'node:path';

function args(argv) {
  const out = {};
  for (let i = 2; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument ${argv[i]}`);
    out[argv[i].slice(2)] = argv[i + 1];
  }
  for (const need of ['table', 'icons', 'out']) {
    if (!out[need]) throw new Error(`--${need} is needed`);
  }
  return out;
}

function readJson(file, what) {
  let text;
  try {
    text = fs.readFileSync(file, 'utf8');
  } catch (e) {
    throw new Error(`${what} ${file} cannot be read (${e.code || e.message})` +
                    (what === 'icon set' ? '; scripts/setup installs it' : ''));
  }
  try {
    return JSON.parse(text);
  } catch (e) {
    throw new Error(`${what} ${file} is not JSON: ${e.message}`);
  }
}

// A sprite key "Atlas/Name:sprite" as a relative file path, refusing anything that would leave the
// output folder.
function fileOf(key) {
  const colon = key.lastIndexOf(':');
  if (colon <= 0 || colon === key.length - 1) return null;
  const atlas = key.slice(0, colon), name = key.slice(colon + 1);
  const parts = atlas.split('/');
  if (parts.some((p) => p === '' || p === '.' || p === '..') || /[\\:]/.test(atlas) || /[\\/:]/.test(name) ||
      name === '.' || name === '..')
    return null;
  return path.join(...parts, name + '.svg');
}

// The icon's SVG: its body in an <svg> element with the set's view box; an alias is its parent's
// body flipped or turned as it says.
function iconSvg(set, name) {
  let icon = set.icons[name];
  let hFlip = false, vFlip = false, rotate = 0;
  const seen = new Set();
  for (let alias = set.aliases?.[name]; !icon && alias && !seen.has(alias.parent); alias = set.aliases?.[alias.parent]) {
    seen.add(alias.parent);
    if (alias.hFlip) hFlip = !hFlip;
    if (alias.vFlip) vFlip = !vFlip;
    rotate = (rotate + (alias.rotate || 0)) % 4;
    icon = set.icons[alias.parent];
  }
  if (!icon) return null;
  const left = icon.left ?? set.left ?? 0, top = icon.top ?? set.top ?? 0;
  const width = icon.width ?? set.width ?? 16, height = icon.height ?? set.height ?? 16;
  let body = icon.body;
  const transforms = [];
  if (hFlip || vFlip) {
    transforms.push(`translate(${hFlip ? 2 * left + width : 0} ${vFlip ? 2 * top + height : 0}) ` +
                    `scale(${hFlip ? -1 : 1} ${vFlip ? -1 : 1})`);
  }
  if (rotate) transforms.push(`rotate(${rotate * 90} ${left + width / 2} ${top + height / 2})`);
  if (transforms.length) body = `<g transform="${transforms.join(' ')}">${body}</g>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="${Math.round(128 * height / width)}" ` +
         `viewBox="${left} ${top} ${width} ${height}">${body}</svg>\n`;
}

function main() {
  const a = args(process.argv);
  const table = readJson(a.table, 'icon table');
  const set = readJson(a.icons, 'icon set');
  if (typeof table !== 'object' || Array.isArray(table) || !table) throw new Error(`icon table ${a.table}: expected an object`);
  if (typeof set.icons !== 'object') throw new Error(`icon set ${a.icons}: no "icons" object`);

  const problems = [];
  const written = [];
  for (const [sprite, icon] of Object.entries(table)) {
    const file = fileOf(sprite);
    if (!file) {
      problems.push(`sprite "${sprite}": not of the form "Atlas/Name:sprite"`);
      continue;
    }
    if (typeof icon !== 'string') {
      problems.push(`sprite "${sprite}": the icon must be a name`);
      continue;
    }
    const svg = iconSvg(set, icon);
    if (!svg) {
      problems.push(`sprite "${sprite}": the icon set has no icon "${icon}"`);
      continue;
    }
    written.push([file, svg]);
  }
  if (problems.length) {
    throw new Error(`icon table ${a.table}:\n  ` + problems.join('\n  '));
  }

  const manifest = path.join(a.out, 'icons.manifest');
  let before = [];
  try {
    before = fs.readFileSync(manifest, 'utf8').split('\n').filter(Boolean);
  } catch {}
  const now = new Set(written.map(([file]) => file));
  for (const old of before) {
    if (!now.has(old) && !path.isAbsolute(old) && !old.split('/').includes('..')) {
      fs.rmSync(path.join(a.out, old), {force: true});
    }
  }
  for (const [file, svg] of written) {
    const target = path.join(a.out, file);
    fs.mkdirSync(path.dirname(target), {recursive: true});
    // Unchanged files keep their time, so nothing downstream is redone for them.
    let same = false;
    try {
      same = fs.readFileSync(target, 'utf8') === svg;
    } catch {}
    if (!same) fs.writeFileSync(target, svg);
  }
  fs.mkdirSync(a.out, {recursive: true});
  fs.writeFileSync(manifest, [...now].sort().join('\n') + '\n');
  if (a.stamp) fs.writeFileSync(a.stamp, `${written.length} icons\n`);
}

try {
  main();
} catch (e) {
  console.error(`write_icons: ${e.message}`);
  process.exit(1);
}
