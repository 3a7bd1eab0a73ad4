// npm run build: configures the module with emscripten, builds it and puts
// the loader and the .wasm into dist/. Needs emcmake and cmake on PATH. The
// library's sources are this repository's, or those of the checkout that
// $GRIDROUTE_SOURCE_DIR names; $CMAKE_BUILD_PARALLEL_LEVEL caps the build's
// jobs (default: one per processor).
import {spawnSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdirSync, readFileSync} from 'node:fs';
import {availableParallelism} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

const packageDir = dirname(dirname(fileURLToPath(import.meta.url)));
const buildDir = join(packageDir, 'build');
const distDir = join(packageDir, 'dist');

// Debian's emscripten finds its JavaScript dependencies (acorn) through
// NODE_PATH.
const env = {...process.env};
if (!env.NODE_PATH && existsSync('/usr/share/nodejs')) env.NODE_PATH = '/usr/share/nodejs';

function run(command, args) {
    const result = spawnSync(command, args, {stdio: 'inherit', env});
    if (result.error) {
        const hint = result.error.code === 'ENOENT' ? ' (is emscripten installed?)' : '';
        throw new Error(`${command}: ${result.error.message}${hint}`);
    }
    if (result.status !== 0) throw new Error(`${command} ${args.join(' ')} exited with ${result.status}`);
}

// The package and the library it wraps carry one version.
const packageVersion = JSON.parse(readFileSync(join(packageDir, 'package.json'), 'utf8')).version;
const sourceDir = env.GRIDROUTE_SOURCE_DIR ?? join(packageDir, '..', '..');
const cmakeText = readFileSync(join(sourceDir, 'CMakeLists.txt'), 'utf8');
const libraryVersion = /project\(gridroute VERSION (\S+)/.exec(cmakeText)?.[1];
if (packageVersion !== libraryVersion) {
    throw new Error(`package.json has version ${packageVersion}, the library ${libraryVersion}`);
}

run('emcmake', ['cmake', '-S', packageDir, '-B', buildDir, '-DCMAKE_BUILD_TYPE=Release',
                 `-DGRIDROUTE_SOURCE_DIR=${sourceDir}`]);
run('cmake', ['--build', buildDir, '--target', 'gridroute_js', '--parallel',
              String(env.CMAKE_BUILD_PARALLEL_LEVEL ?? availableParallelism())]);
mkdirSync(distDir, {recursive: true});
for (const file of ['gridroute.mjs', 'gridroute.wasm']) {
    copyFileSync(join(buildDir, file), join(distDir, file));
}
console.log(`built ${join(distDir, 'gridroute.wasm')}`);
