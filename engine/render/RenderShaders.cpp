/*
 * GLSL ES 3.00 sources for two programs: instanced surfaces with optional texture, light and fog,
 * and a sky gradient drawn without vertex data. In each pair the vertex stage's outputs must match
 * the fragment stage's inputs by name and type.
 */
#include "engine/render/RenderShaders.h"

namespace engine::RenderShaders {

// aModel is a mat4 and takes locations 4 to 7, one per column, which is why aTint sits at 8.
const char* const kSurfaceVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = mat3(aModel) * aNormal;
    vUv = aUv;
    vColor = aColor * aTint;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Light is applied before fog, so distant surfaces reach the plain fog colour. With a fog range of
// 10 to 50, a point 30 away is mixed half and half; the 0.001 floor avoids dividing by zero when
// both ends are equal.
const char* const kSurfaceFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 c = vColor;  // the material's colour is in the instance's tint
    if (uTextured == 1) c *= texture(uTexture, vUv);
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * diffuse;
    }
    if (uFog == 1) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// Vertex ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), one triangle that covers the screen. With
// z equal to w the depth is 1, the far plane.
const char* const kSkyVertex = R"(#version 300 es
out float vTime;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vTime = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in float vTime;
uniform vec4 uKeyColors[8];
uniform float uKeyTimes[8];
uniform int uKeyCount;
out vec4 fragColor;
void main() {
    vec4 c = uKeyColors[0];
    for (int i = 1; i < 8; ++i) {
        if (i >= uKeyCount) break;
        float a = uKeyTimes[i - 1];
        float b = uKeyTimes[i];
        if (vTime > a) c = mix(uKeyColors[i - 1], uKeyColors[i], b > a ? clamp((vTime - a) / (b - a), 0.0, 1.0) : 1.0);
    }
    fragColor = c;
}
)";

}  // namespace engine::RenderShaders
